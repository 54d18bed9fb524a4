/*
 * Tells what kind of XML document is being read from its root start tag and, for DocBook, from the
 * document type declaration before it. Prefixes are resolved through the root's own xmlns
 * attributes, so a document may pick any prefix for a known namespace. Element names are compared
 * in small letters, so the tag must arrive with its name already lowered. The result of
 * DeclaresDocBook is meant to be handed to VocabularyOfRoot, where it outweighs the root itself.
 */
#include "scanner/xml_roots.h"

#include "scanner/html_text.h"

#include <algorithm>
#include <map>

namespace {

// The namespace a declaration of the root names, references decoded.
wxString NamespaceOf(const wxString& value)
{
    return DecodeHtmlEntities(value, HtmlContext::Attribute).Strip(wxString::both);
}

// The namespace the root's name is in, of the root's `attributes`: the one
// it declares for its `prefix` ("atom:"), or its default one; empty when it
// declares none.
wxString NamespaceOfRoot(const std::map<std::string, wxString>& attributes, const std::string& prefix)
{
    // The prefix comes with its colon, which is cut off here: "atom:" looks up "xmlns:atom", an
    // empty prefix "xmlns".
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix.substr(0, prefix.size() - 1);
    const auto declared = attributes.find(declaration);
    return declared == attributes.end() ? wxString() : NamespaceOf(declared->second);
}

// Whether `name` is RSS 1.0's namespace (or RSS 0.90's).
bool IsRdfRssNamespace(const wxString& name)
{
    return name == "http://purl.org/rss/1.0/" || name == "http://my.netscape.com/rdf/simple/0.9/";
}

}  // namespace

// The result is a view into the argument's characters and must not outlive them. A name without a
// colon comes back whole.
std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

FeedRoot FeedOfRoot(const wxString& html, const HtmlTag& root)
{
    // An rss root needs no namespace, and its elements carry no prefix.
    if (root.name == "rss")
        return {Feed::Rss, {}};
    const std::string_view local = LocalName(root.name);
    if (local != "feed" && local != "rdf")
        return {};
    const std::string prefix = root.name.substr(0, root.name.size() - local.size());  // "atom:", or empty
    const std::map<std::string, wxString> attributes = HtmlTagAttributes(html, root);
    if (local == "feed") {
        const wxString space = NamespaceOfRoot(attributes, prefix);
        if (space != "http://www.w3.org/2005/Atom" && space != "http://purl.org/atom/ns#")
            return {};
        return {Feed::Atom, prefix};
    }
    if (prefix.empty())
        return {};
    // RSS 1.0's elements carry the prefix its namespace is declared with
    // ("rss:item"), none when it is the default one.
    std::string rssPrefix;
    bool rss = false;
    for (const auto& [name, value] : attributes) {
        if ((name == "xmlns" || name.starts_with("xmlns:")) && IsRdfRssNamespace(NamespaceOf(value))) {
            // The default namespace wins wherever it stands; otherwise the first matching prefix
            // in the map's sorted order is kept. "xmlns:rss" loses its six leading characters and
            // gives "rss:".
            if (!rss || name == "xmlns")
                rssPrefix = name == "xmlns" ? std::string() : name.substr(6) + ":";
            rss = true;
        }
    }
    return rss ? FeedRoot{Feed::Rss, rssPrefix} : FeedRoot{};
}

bool DeclaresDocBook(const wxString& html, size_t from, size_t to)
{
    if (!html.Mid(from, 9).Upper().IsSameAs("<!DOCTYPE"))
        return false;
    // Cutting at the first bracket keeps names inside the internal subset from counting; lowering
    // makes the searches below ignore case.
    const std::wstring declaration = html.Mid(from, to - from).BeforeFirst('[').Lower().ToStdWstring();
    if (declaration.find(L"dtd docbook") != std::wstring::npos)
        return true;
    for (size_t at = declaration.find(L"docbook"); at != std::wstring::npos;
         at = declaration.find(L"docbook", at + 1)) {
        const wchar_t before = at > 0 ? declaration[at - 1] : L' ';
        // The name runs to the next slash, quote or blank, or to the end of the text. It holds at
        // least the seven letters of "docbook", so end - 4 cannot fall below zero.
        const size_t end = std::min(declaration.find_first_of(L"/\"' \t\r\n", at), declaration.size());
        // In "/docbookx.dtd" the name follows a slash and ends in ".dtd", so it counts; in
        // "/docbook-xsl/" it ends at the slash with "-xsl" and does not.
        if ((before == '/' || before == '"' || before == '\'') && declaration.compare(end - 4, 4, L".dtd") == 0)
            return true;
    }
    return false;
}

Vocabulary VocabularyOfRoot(const wxString& html, const HtmlTag& root, bool declaredDocBook)
{
    if (declaredDocBook)
        return Vocabulary::DocBook;
    const std::string_view local = LocalName(root.name);
    if (local == "tei" || local == "tei.2" || local == "teicorpus" || local == "teicorpus.2")
        return Vocabulary::Tei;
    const std::string prefix = root.name.substr(0, root.name.size() - local.size());
    const wxString space = NamespaceOfRoot(HtmlTagAttributes(html, root), prefix);
    if (space == "http://www.tei-c.org/ns/1.0")
        return Vocabulary::Tei;
    return space == "http://docbook.org/ns/docbook" ? Vocabulary::DocBook : Vocabulary::Other;
}
