// Every XML file a user gives is read by expat into the toolkit's tree: the
// same tree the toolkit's own loader makes, with the depth counted by the
// parser itself in every encoding it reads, a file nested too deeply
// refused before its tree grows past the limit, and a long text read in a
// time that grows as its length.

#include "files/xml_load.h"

#include "commands/script_file.h"
#include "files/xml_encoding.h"

#include "support/failing_allocations.h"
#include "support/test_env.h"
#include "support/thread_time.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iconv.h>
#include <map>
#include <new>
#include <pthread.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The text as UTF-16 in either byte order, with or without a byte-order mark.
std::string Utf16(const wxString& text, bool bigEndian, bool mark)
{
    const wxCharBuffer units = bigEndian ? text.mb_str(wxMBConvUTF16BE()) : text.mb_str(wxMBConvUTF16LE());
    return (mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "") + std::string(units.data(), units.length());
}

// The depth of the elements built.
int BuiltDepth(const wxXmlNode* node)
{
    int deepest = 0;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            deepest = std::max(deepest, BuiltDepth(c));
    return deepest + 1;
}

// The tree written out with every node's kind, name, line, attributes and
// content, so two trees compare as one text and a difference shows where.
void Describe(const wxXmlNode* node, int indent, std::ostringstream& out)
{
    out << std::string(static_cast<size_t>(indent), ' ') << node->GetType() << ' ' << node->GetName().utf8_string()
        << " @" << node->GetLineNumber();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out << ' ' << a->GetName().utf8_string() << "=[" << a->GetValue().utf8_string() << ']';
    out << " [" << node->GetContent().utf8_string() << "]\n";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        Describe(c, indent + 1, out);
}

std::string Describe(const wxXmlDocument& doc)
{
    std::ostringstream out;
    out << "version " << doc.GetVersion().utf8_string() << ", encoding " << doc.GetFileEncoding().utf8_string()
        << ", doctype " << doc.GetDoctype().GetRootName().utf8_string() << " "
        << doc.GetDoctype().GetPublicId().utf8_string() << " " << doc.GetDoctype().GetSystemId().utf8_string() << "\n";
    if (doc.GetDocumentNode())
        Describe(doc.GetDocumentNode(), 0, out);
    return out.str();
}

// What the toolkit's own loader made of `bytes` ("refused" when it failed).
std::string ToolkitTree(const std::string& bytes, int flags)
{
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxXmlDocument doc;
    return doc.Load(stream, "UTF-8", flags) ? Describe(doc) : "refused";
}

std::string OurTree(const std::string& bytes, int flags)
{
    wxLogNull quiet;
    wxXmlDocument doc;
    XmlLoadFailure failed;
    return LoadXmlDocument(bytes, kXmlFileMaxDepth, flags, doc, failed) == XmlLoad::Loaded ? Describe(doc) : "refused";
}

constexpr int kBothFlags[] = {wxXMLDOC_NONE, wxXMLDOC_KEEP_WHITESPACE_NODES};

struct Sample {
    const char* name;
    std::string text;
};

// Texts of every kind the loader meets, read or refused.
std::vector<Sample> Samples()
{
    return {
        {"white space between and around", "<r>\n  <a>  x\n y </a>\n\t<b/>  \n<c>\n\n  z</c></r>"},
        {"CDATA among text", "<r> <![CDATA[ ]]> t<![CDATA[x\ny]]>y <![CDATA[]]></r>"},
        {"comments and instructions everywhere",
         "<?xml version='1.0'?>\n<!--c--><?pi data?><r><!-- x --><?p q?>t<!--y-->u</r><!--after-->"},
        {"references", "<r>a &amp; &#x41; &lt;b&gt;\n&#32;x<s>&#32;</s><s>&#10;y</s></r>"},
        {"attributes in order", "<r z='1' a=\"2\" m='&lt;3'><x " + Repeat("", 0) + "k='v'/></r>"},
        {"a document type with identifiers", "<!DOCTYPE r PUBLIC \"-//X//DTD R//EN\" \"r.dtd\">\n<r>t</r>"},
        {"a quoted '>' in the document type", "<!DOCTYPE r [<!ENTITY f 'x><?'><!-- it's --><?p ]> ?>]><r a='>'>t</r>"},
        {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>"},
        {"windows-1251 declared",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r t='\xCC\xE8\xF0'>\xEF\xF0\xE8\xE2\xE5\xF2</r>"},
        {"KOI8-R declared", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><r>\xD0\xD2\xC9\xD7\xC5\xD4</r>"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<r>\xC3\xA9</r>"},
        {"UTF-16LE with a mark", Utf16(L"<r>\n <a>\u00E9t\u00E9</a></r>", false, true)},
        {"UTF-16BE with a mark", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>x</r>", true, true)},
        {"UTF-16LE without a mark, from a line end", Utf16(L"\n<r>\u2F3C<a>x</a></r>", false, false)},
        {"UTF-16BE without a mark, from a space", Utf16(L" <r>\u3C2F<a>x</a></r>", true, false)},
        {"a file cut in the middle", "<r>\n<a>text"},
        {"a mismatched tag", "<r>\n<a></b></r>"},
        {"nothing", ""},
        {"an entity nobody declared", "<r>&nobody;</r>"},
        {"an encoding no one knows", "<?xml version=\"1.0\" encoding=\"x-no-such\"?><r>\xE9</r>"},
    };
}

// A chain of `length` entities, each standing in the one before it, used
// in an attribute's value and in text.
std::string EntityChain(int length)
{
    std::string text = "<!DOCTYPE r [\n<!ENTITY e0 'x'>";
    for (int i = 1; i < length; ++i)
        text += "<!ENTITY e" + std::to_string(i) + " '&e" + std::to_string(i - 1) + ";'>";
    const std::string last = "&e" + std::to_string(length - 1) + ";";
    return text + "]><r a='" + last + "'>" + last + "</r>";
}

// Ten entities, each standing in for ten of the one before it, the last
// used in text: a gigabyte of text from a kilobyte.
std::string BillionLaughs()
{
    std::string text = "<!DOCTYPE r [\n<!ENTITY l0 'lol'>\n";
    for (int i = 1; i < 10; ++i)
        text += "<!ENTITY l" + std::to_string(i) + " '" + Repeat("&l" + std::to_string(i - 1) + ";", 10) + "'>\n";
    return text + "]>\n<r>&l9;</r>";
}

TEST(XmlLoad, TheTreeIsTheToolkitsOwn)
{
    for (const Sample& c : Samples())
        for (int flags : kBothFlags)
            EXPECT_EQ(OurTree(c.text, flags), ToolkitTree(c.text, flags)) << c.name << ", flags " << flags;
    // The toolkit read the declaration by a search for `version=` and
    // `encoding=`, quotes and all where spaces stand around the "=": the
    // parser's reading holds.
    EXPECT_EQ(OurTree("<?xml version = '1.0' encoding= \"UTF-8\" ?><r/>", wxXMLDOC_NONE),
              OurTree("<?xml version='1.0' encoding='UTF-8'?><r/>", wxXMLDOC_NONE));
}

// The elements and text under `node` as markup, values and text as read.
std::string Markup(const wxXmlNode* node)
{
    if (node->GetType() != wxXML_ELEMENT_NODE)
        return node->GetContent().utf8_string();
    std::string out = "<" + node->GetName().utf8_string();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out += " " + a->GetName().utf8_string() + "='" + a->GetValue().utf8_string() + "'";
    out += ">";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        out += Markup(c);
    return out + "</" + node->GetName().utf8_string() + ">";
}

// An entity the file declares is read in text as in an attribute's value,
// as other readers read it (the toolkit's loader left it out of text), its
// markup too. An external one is never fetched and is left out, and so is
// what an external parameter entity would have declared. Entities that
// stand in for more text than the parser's guard allows are refused, in
// text as in a value, for the entities' own fault.
TEST(XmlLoad, DeclaredEntitiesAreReadInTextAsInAttributes)
{
    const wxString dir = testenv::MakeTempDir("entities");
    testenv::WriteFile(dir + "/outside.txt", "fetched");
    testenv::WriteFile(dir + "/outside.dtd", "<!ENTITY inside 'fetched'>");
    const std::string outside = dir.utf8_string();
    const struct {
        std::string text, read;
    } cases[] = {
        {"<!DOCTYPE r [<!ENTITY aa \"a.txt\">]>\n<r><filepath>&aa;</filepath></r>",
         "<r><filepath>a.txt</filepath></r>"},
        {"<!DOCTYPE r [<!ENTITY eacute \"&#233;\">]><r a='caf&eacute;'>caf&eacute;</r>",
         "<r a='caf\xC3\xA9'>caf\xC3\xA9</r>"},
        {"<!DOCTYPE r [<!ENTITY e 'E'><!ENTITY m '<b>&e;</b>&#38;amp;'>]><r>a&m;z</r>", "<r>a<b>E</b>&z</r>"},
        {"<!DOCTYPE r [<!ENTITY x SYSTEM '" + outside + "/outside.txt'>]><r>a&x;b</r>", "<r>ab</r>"},
        {"<!DOCTYPE r [<!ENTITY % p SYSTEM '" + outside + "/outside.dtd'> %p;]><r>a&inside;b</r>", "<r>ab</r>"},
    };
    for (const auto& c : cases) {
        for (int flags : kBothFlags) {
            wxXmlDocument doc;
            XmlLoadFailure failed;
            ASSERT_EQ(LoadXmlDocument(c.text, kXmlFileMaxDepth, flags, doc, failed), XmlLoad::Loaded) << c.text;
            EXPECT_EQ(Markup(doc.GetRoot()), c.read) << c.text;
        }
    }
    std::string laughsInAValue = BillionLaughs();
    laughsInAValue.replace(laughsInAValue.find("<r>"), std::string::npos, "<r a='&l9;'/>");
    const std::string big = "<!DOCTYPE r [\n<!ENTITY big '" + std::string(100000, 'x') + "'>\n]>\n";
    const struct {
        std::string text;
        int line;
    } grown[] = {
        {BillionLaughs(), 13},
        {laughsInAValue, 13},
        {big + "<r>" + Repeat("&big;", 100000) + "</r>", 4},
        {big + "<r a='" + Repeat("&big;", 100000) + "'/>", 4},
    };
    for (const auto& c : grown) {
        wxXmlDocument doc;
        XmlLoadFailure failed;
        EXPECT_EQ(LoadXmlDocument(c.text, kXmlFileMaxDepth, wxXMLDOC_NONE, doc, failed), XmlLoad::Unsupported);
        EXPECT_EQ(failed.line, c.line);
        EXPECT_EQ(failed.reason, "entities stand in for more than 10 times the file's own text: the file is not read");
        EXPECT_FALSE(doc.IsOk());
    }
}

// What `load` gave, and the resident memory it took past what the process
// held before it (in megabytes, -1 where the process failed): measured in a
// process of its own, so that no other test's peak shows in it.
std::pair<long, std::string> InAProcessOfItsOwn(const std::function<std::string()>& load)
{
    const auto kilobytes = [](const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::stol(line.substr(field.size()));
        return 0L;
    };
    int out[2];
    if (::pipe(out) != 0)
        return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const long before = kilobytes("VmRSS:");
        const std::string gave = load();
        const std::string report = std::to_string((kilobytes("VmHWM:") - before) / 1024) + " " + gave;
        ::_exit(::write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(out[1]);
    const std::string report = testenv::ReadToEndAndClose(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.find(' ') == std::string::npos)
        return {-1, report};
    return {std::stol(report), report.substr(report.find(' ') + 1)};
}

// `text` written to `path` and loaded as a project is: "refused at line N:
// reason", or what `read` says of the tree.
std::string LoadedAsAProject(const wxString& path, const std::string& text,
                             const std::function<std::string(const wxXmlDocument&)>& read)
{
    testenv::WriteFile(path, text);
    wxXmlDocument doc;
    XmlLoadFailure failed;
    if (LoadXmlFile(path, kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed) != XmlLoad::Loaded)
        return "refused at line " + std::to_string(failed.line) + ": " + failed.reason.utf8_string();
    return read(doc);
}

// A file whose entities stand in for more than ten times its own text, past
// its first megabyte, is refused as soon as they do, and costs what its own
// text costs: a project of 2 MB whose one entity of 100 KB stands 1,900
// times in its notes, after the rest of the file (95 times the file), was
// read to 190 MB of text and took gigabytes. In text, in an attribute's
// value and in a script alike. At 9 times the file is read, its text whole,
// in less than twice what the text takes in the tree.
TEST(XmlLoad, EntitiesThatStandInForTenTimesTheFileAreRefusedWithinABoundOnMemory)
{
    const std::string big = Repeat(std::string(99, 'x') + "\n", 1000);
    // About 2 MB of the file's own text, the last line `uses`.
    const auto file = [&](const std::string& root, const std::string& line, const std::string& uses) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY big '" +
                           big + "'>\n]>\n<" + root + ">\n";
        for (int i = 0; text.size() < 1950000; ++i)
            text += wxString::Format(wxString(line), i).utf8_string() + "\n";
        return text + uses + "\n</" + root + ">\n";
    };
    const std::string words = Repeat(" word", 16), project = "<e><w>word%d" + words + "</w><f>1</f></e>";
    const std::string refused = "entities stand in for more than 10 times the file's own text: the file is not read";
    const std::string times95 = Repeat("&big;", 1900), times9 = Repeat("&big;", 160);
    const struct {
        const char* name;
        std::string text;
        bool script;
        std::string outcome;  // %d: the line of the references
        long megabytes;       // the most it may take
    } cases[] = {
        {"in text", file("kiv5", project, "<notes>" + times95 + "</notes>"), false, "refused at line %d: " + refused,
         200},
        {"in a value", file("kiv5", project, "<notes text='" + times95 + "'/>"), false,
         "refused at line %d: " + refused, 200},
        {"in a script", file("kvx", "<echo>line %d" + words + "</echo>", "<echo>" + times95 + "</echo>"), true,
         "Script big.kvx, line %d: " + refused, 200},
        {"9 times", file("kiv5", project, "<notes>" + times9 + "</notes>"), false, "read 16000000 characters",
         16000000 * 2 * sizeof(wchar_t) >> 20},
    };
    const wxString dir = testenv::MakeTempDir("growing");
    for (const auto& c : cases) {
        ASSERT_LT(c.text.size(), 2100000u) << c.name;
        const int line = 1 + static_cast<int>(std::count(c.text.begin(), c.text.end() - 30, '\n'));
        const auto [megabytes, outcome] = InAProcessOfItsOwn([&]() -> std::string {
            if (c.script) {
                std::vector<ScriptNode> commands;
                wxString error;
                return ParseScript(c.text, "big.kvx", commands, error) ? "read" : error.utf8_string();
            }
            return LoadedAsAProject(dir + "/big.kiv", c.text, [](const wxXmlDocument& doc) {
                size_t read = 0;
                for (const wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext())
                    if (n->GetName() == "notes")
                        read = n->GetChildren()->GetContent().length();
                return "read " + std::to_string(read) + " characters";
            });
        });
        EXPECT_EQ(outcome, wxString::Format(wxString(c.outcome), line).utf8_string()) << c.name;
        EXPECT_GE(megabytes, 0) << c.name;
#if !defined(__SANITIZE_ADDRESS__)  // its shadow and quarantine take memory of their own
        EXPECT_LT(megabytes, c.megabytes) << c.name;
#endif
    }
}

// The English example project with `declared` added to its document type
// after the entries' element, and `before` to the file before its root.
std::string EnglishExampleWith(const std::string& declared, const std::string& before = "")
{
    std::string text = testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/resources/examples/English/kjv.kiv");
    text.insert(text.find('\n', text.find("<!ELEMENT e (w, f)>")) + 1, declared);
    text.insert(text.find("<kiv5 "), before);
    return text;
}

// A value the document type gives by default to an attribute that an
// element leaves out counts in each element it is given to, as a text of
// the tree, in the same bound: the English example (30 KB, 803 entries)
// with an entity of 10 KB and a default of 30 references to it for each
// entry, 40 KB in all, took a gigabyte, and so did the same value written
// out in the declaration. Both are refused, in a bound on memory, at the
// entry where the values pass ten times the file's own text and the tree's
// allowance (8 MiB counted, the 28th entry), for the defaults: the entity
// stands in for 10 KB once, in the declaration. The example as it is reads,
// and so does a default that stays below ten times the file.
TEST(XmlLoad, DefaultValuesOfAttributesCountInTheBoundOnGrowth)
{
    const std::string value = std::string(10239, 'x') + "\n";
    const std::string entity = "<!ENTITY t '" + value + "'>\n";
    const std::string refused = "the defaults its document type gives attributes stand in for more than 10 times the "
                                "file's own text: the file is not read";
    const struct {
        const char* name;
        std::string text;
        int entry;          // the entry refused (1 the first), 0: read
        size_t characters;  // in each entry's value where read
        long megabytes;     // the most it may take
    } cases[] = {
        {"by an entity", EnglishExampleWith(entity + "<!ATTLIST e z CDATA \"" + Repeat("&t;", 30) + "\">\n"), 28, 0,
         50},
        {"written out", EnglishExampleWith("<!ATTLIST e z CDATA \"" + Repeat(value, 30) + "\">\n"), 28, 0, 50},
        {"as it is", EnglishExampleWith(""), 0, 0, 50},
        {"below ten times",
         EnglishExampleWith(entity + "<!ATTLIST e z CDATA \"&t;\">\n", "<!--" + std::string(1 << 20, 'c') + "-->\n"), 0,
         value.size(), 2 * 9500000 * sizeof(wchar_t) >> 20},
    };
    const wxString dir = testenv::MakeTempDir("defaults");
    for (const auto& c : cases) {
        std::string expected = "read 803 entries, 803 of " + std::to_string(c.characters) + " characters";
        if (c.entry > 0) {
            size_t at = 0;
            for (int n = 0; n < c.entry; ++n)
                at = c.text.find("<e>", at + 1);
            const auto line = 1 + std::count(c.text.begin(), c.text.begin() + static_cast<long>(at), '\n');
            expected = "refused at line " + std::to_string(line) + ": " + refused;
        }
        const auto [megabytes, outcome] = InAProcessOfItsOwn([&] {
            return LoadedAsAProject(dir + "/grown.kiv", c.text, [&c](const wxXmlDocument& doc) {
                int entries = 0, given = 0;  // and those given a value of `characters`
                const std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
                    for (const wxXmlNode* n = node->GetChildren(); n; n = n->GetNext()) {
                        if (n->GetName() != "e")
                            walk(n);
                        else if (++entries, n->GetAttribute("z").length() == c.characters)
                            ++given;
                    }
                };
                walk(doc.GetRoot());
                return "read " + std::to_string(entries) + " entries, " + std::to_string(given) + " of " +
                       std::to_string(c.characters) + " characters";
            });
        });
        EXPECT_EQ(outcome, expected) << c.name;
        EXPECT_GE(megabytes, 0) << c.name;
#if !defined(__SANITIZE_ADDRESS__)  // its shadow and quarantine take memory of their own
        EXPECT_LT(megabytes, c.megabytes) << c.name;
#endif
    }
}

// The name of the `i`th attribute of two characters: a letter, then a
// letter or a digit (3,224 of them).
std::string TwoCharacterName(int i)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string second = letters + "0123456789";
    return {letters.at(static_cast<size_t>(i) / second.size()), second[static_cast<size_t>(i) % second.size()]};
}

// The document type's declaration of `count` attributes of the element
// `x`, each given `value` by default.
std::string DefaultsOfX(int count, const std::string& value)
{
    std::string declared = "<!ATTLIST x";
    for (int i = 0; i < count; ++i)
        declared += " " + TwoCharacterName(i) + " CDATA \"" + value + "\"";
    return declared + ">\n";
}

// An element `x` that gives `count` of those attributes an empty value itself.
std::string XWrittenOut(int count)
{
    std::string element = "<x";
    for (int i = 0; i < count; ++i)
        element += " " + TwoCharacterName(i) + "=\"\"";
    return element + "/>";
}

// The English example with `declared` added to its document type, `before`
// before its root and `lines`, each on a line of its own, after the line
// that holds `after`.
std::string EnglishExampleWithLines(const std::string& declared, const std::string& before,
                                    const std::vector<std::string>& lines, const std::string& after)
{
    std::string text = EnglishExampleWith(declared, before);
    std::string inserted;
    for (const std::string& line : lines)
        inserted += line + "\n";
    text.insert(text.find('\n', text.find(after)) + 1, inserted);
    return text;
}

// How many of the root's children of each name and count of attributes
// the tree holds ("3 x 2": three `x` of two attributes each), and of the
// project's texts of each encoding ("100003 url UTF8").
std::string HeldByTheRoot(const wxXmlDocument& doc)
{
    std::map<std::string, int> held;
    for (const wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        int attributes = 0;
        for (const wxXmlAttribute* a = n->GetAttributes(); a; a = a->GetNext())
            ++attributes;
        ++held[n->GetName().utf8_string() + " " + std::to_string(attributes)];
    }
    const wxXmlNode* list = doc.GetRoot()->GetChildren();
    for (const char* path : {"parameters", "project", "urllist"}) {
        while (list && list->GetName() != path)
            list = list->GetNext();
        list = list ? list->GetChildren() : nullptr;
    }
    for (const wxXmlNode* url = list; url; url = url->GetNext())
        if (url->GetName() == "url")
            ++held["url " + url->GetAttribute("enc").utf8_string()];
    std::string read = "read";
    for (const auto& [what, times] : held)
        read += ", " + std::to_string(times) + " " + what;
    return read;
}

// The line of `outcome` (what LoadedAsAProject says), a refusal for
// `reason` on one of the lines `first` to `last`: 0, with a failure, where
// it is none.
long RefusedOnALineOf(const std::string& outcome, const std::string& reason, long first, long last,
                      const std::string& name)
{
    long line = 0;
    char given[400] = "";
    if (std::sscanf(outcome.c_str(), "refused at line %ld: %399[^\n]", &line, given) != 2) {
        ADD_FAILURE() << name << ": " << outcome;
        return 0;
    }
    EXPECT_EQ(given, reason) << name;
    EXPECT_GE(line, first) << name;
    EXPECT_LE(line, last) << name;
    return line;
}

// Each attribute the document type gives an element that leaves it out
// counts in the bound what its copy costs the tree, not the bytes of its
// name and value alone: the English example whose document type gives an
// element it passes over 3,224 empty attributes named by two letters, with
// 4 MiB of spaces and 6,000 such elements (4.3 MB), took 2.4 GB to read,
// and with 20,000 was refused after 2.6 GB. Refused for the defaults, at
// the element where what their copies cost passes ten times the file's
// own text, and within a bound on memory: two letters or none, many
// attributes on a few thousand elements or two on a hundred thousand.
// What reads still reads: as many on fewer elements, the same attributes
// written out (each counts its text, as any other), and a project of
// 100,000 texts whose document type gives each `url` its encoding. A file
// whose growth comes from its entities alone keeps their words; one that
// passes the bound only with both, its entities' text and its defaults,
// names both, even where the file's own text is mostly spaces the tree is
// not given: its defaults are set against what the file itself gives the
// tree, not against its bytes (the same file without its references to
// entities reads); and one that its defaults take past it with text the
// file writes by references to characters (`&#233;`) and to the entities
// every file knows (`&amp;`) names the defaults alone: that text is its own,
// and so is the text of a file in UTF-16 whose lines begin with a character
// one of whose bytes is that of `&` (U+2600: 26 00 in UTF-16BE, 00 26 in
// UTF-16LE; U+2026: 26 20 in UTF-16LE).
TEST(XmlLoad, EachDefaultOfAnAttributeCountsWhatItCostsTheTree)
{
    const std::string defaults = "the defaults its document type gives attributes stand in for more than 10 times the "
                                 "file's own text: the file is not read";
    const std::string entities = "entities stand in for more than 10 times the file's own text: the file is not read";
    const std::string both = "entities and the defaults its document type gives attributes stand in for more than 10 "
                             "times the file's own text: the file is not read";
    const std::string spaces(4 << 20, ' ');
    const std::string entity = "<!ENTITY t '" + std::string(10240, 't') + "'>\n";
    const auto xs = [](int count) { return std::vector<std::string>(static_cast<size_t>(count), "<x/>"); };
    std::vector<std::string> entitiesAndDefaults = xs(6000);
    entitiesAndDefaults.insert(entitiesAndDefaults.begin(), "<y>" + Repeat("&t;", 50) + "</y>");
    // Defaults that stay below the bound alone, in a file of a megabyte of
    // spaces that the tree is not given, before a megabyte of entities' text.
    const std::string megabyte(1 << 20, ' ');
    std::vector<std::string> defaultsBelow = xs(66), entitiesAndDefaultsBelow = xs(66);
    defaultsBelow.insert(defaultsBelow.begin(), "<y/>");
    // Defaults just below the bound, taken past it by the file's own text
    // written by references to characters and to the entities every file
    // knows, in a file that declares one of its own.
    std::vector<std::string> defaultsAndOwnReferences = xs(60);
    defaultsAndOwnReferences.insert(defaultsAndOwnReferences.begin(), "<y>" + Repeat("&amp;&#233;", 50000) + "</y>");
    entitiesAndDefaultsBelow.insert(entitiesAndDefaultsBelow.begin(), "<y>" + Repeat("&t;", 100) + "</y>");
    // Defaults past the bound with 100,000 lines of the file's own, each a
    // character that begins with the byte of `&` in UTF-16 (300 KB counted).
    const auto defaultsAndOwnLines = [&xs](const char* character) {
        std::vector<std::string> lines = xs(60);
        lines.insert(lines.begin(), "<y>" + Repeat(std::string(character) + "\n", 100000) + "</y>");
        return lines;
    };
    const struct {
        const char* name;
        std::string declared, before;
        std::vector<std::string> lines;
        const char* after;                  // the line they follow
        unsigned long long defaultsOfEach;  // what the defaults of each `x` count (0: none or not only)
        std::string outcome;                // a refusal's reason, or what the root holds
        long megabytes;                     // the most it may take
        int utf16 = 0;                      // 1: in UTF-16LE, 2: in UTF-16BE, each with its mark
    } cases[] = {
        {"empty, 3,224 on 6,000 (4.3 MB)", DefaultsOfX(3224, ""), spaces, xs(6000), "<kiv5 ",
         3224 * (2 + kXmlDefaultAttributeCost), defaults, 200},
        {"two letters, 300 on 6,000", DefaultsOfX(300, "ab"), "", xs(6000), "<kiv5 ",
         300 * (4 + kXmlDefaultAttributeCost), defaults, 50},
        // Refused at the 82,000th, past the tree's allowance: its own
        // elements and line ends, 26 MB, count their text only.
        {"empty, 2 on 100,000", DefaultsOfX(2, ""), "", xs(100000), "<kiv5 ", 2 * (2 + kXmlDefaultAttributeCost),
         defaults, 60},
        {"empty, 3,224 on 53", DefaultsOfX(3224, ""), "", xs(53), "<kiv5 ", 3224 * (2 + kXmlDefaultAttributeCost),
         defaults, 50},
        {"empty, 3,224 on 51", DefaultsOfX(3224, ""), "", xs(51), "<kiv5 ", 0,
         "read, 1 distributions 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0, 51 x 3224", 50},
        {"written out, 3,224 on 60", DefaultsOfX(3224, ""), "", std::vector<std::string>(60, XWrittenOut(3224)),
         "<kiv5 ", 0, "read, 1 distributions 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0, 60 x 3224", 50},
        {"the encoding of 70,000 texts", "", "", std::vector<std::string>(70000, "<url>1.txt</url>"), "<urllist>", 0,
         "read, 1 distributions 0, 1 parameters 0, 70003 url UTF8, 1 vocabularies 0", 100},
        {"entities only", entity, "", {"<y>" + Repeat("&t;", 150) + "</y>"}, "<kiv5 ", 0, entities, 50},
        {"entities and defaults", entity + DefaultsOfX(3224, ""), "", entitiesAndDefaults, "<kiv5 ", 0, both, 50},
        {"defaults below the bound alone", entity + DefaultsOfX(3224, ""), megabyte, defaultsBelow, "<kiv5 ", 0,
         "read, 1 distributions 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0, 66 x 3224, 1 y 0", 60},
        {"entities and defaults below the bound alone", entity + DefaultsOfX(3224, ""), megabyte,
         entitiesAndDefaultsBelow, "<kiv5 ", 0, both, 60},
        {"defaults and the file's own references", entity + DefaultsOfX(3224, ""), "", defaultsAndOwnReferences,
         "<kiv5 ", 0, defaults, 50},
        {"defaults and the file's own lines of U+2600, in UTF-16BE", entity + DefaultsOfX(3224, ""), "",
         defaultsAndOwnLines("\u2600"), "<kiv5 ", 0, defaults, 50, 2},
        {"defaults and the file's own lines of U+2600, in UTF-16LE", entity + DefaultsOfX(3224, ""), "",
         defaultsAndOwnLines("\u2600"), "<kiv5 ", 0, defaults, 50, 1},
        {"defaults and the file's own lines of U+2026, in UTF-16LE", entity + DefaultsOfX(3224, ""), "",
         defaultsAndOwnLines("\u2026"), "<kiv5 ", 0, defaults, 50, 1},
    };
    const wxString dir = testenv::MakeTempDir("defaults_cost");
    for (const auto& c : cases) {
        std::string text = EnglishExampleWithLines(c.declared, c.before, c.lines, c.after);
        for (size_t at; (at = text.find(" enc=\"UTF8\"")) != std::string::npos;)
            text.erase(at, 11);  // the example's own texts leave their encoding to the document type
        const size_t first = text.find(c.lines[0]);
        const long firstLine = 1 + std::count(text.begin(), text.begin() + static_cast<long>(first), '\n');
        long lastLine = firstLine - 1;
        for (const std::string& line : c.lines)
            lastLine += 1 + std::count(line.begin(), line.end(), '\n');
        if (c.utf16 > 0) {
            const size_t declared = text.find(" encoding=\"UTF-8\"");
            text = Utf16(wxString::FromUTF8(text.replace(declared + 11, 5, "UTF-16")), c.utf16 == 2, true);
        }
        const auto [megabytes, outcome] =
            InAProcessOfItsOwn([&] { return LoadedAsAProject(dir + "/defaults.kiv", text, HeldByTheRoot); });
        if (c.outcome.rfind("read", 0) == 0) {
            EXPECT_EQ(outcome, c.outcome) << c.name;
        } else {
            // Refused on one of the lines, the reason after it.
            const long line = RefusedOnALineOf(outcome, c.outcome, firstLine, lastLine, c.name);
            if (line > 0 && c.defaultsOfEach > 0) {
                // At the first `x` where the text given (its name, the end
                // of the line before it, what its defaults count) passes
                // ten times the file's own text to its end: the example's
                // own text given before it, a few hundred bytes at most,
                // moves it by one at most.
                const unsigned long long each = c.lines[0].size() + 1;
                unsigned long long refused = 0, given = 0, own = 0;
                do {
                    ++refused;
                    given += 2 + c.defaultsOfEach;
                    own = first + refused * each - 1;  // to the end of its tag
                } while (given <= std::max(kXmlTreeGrowthFrom, kXmlFileMaxEntityGrowth * own));
                EXPECT_LE(std::abs(line - (firstLine + static_cast<long>(refused) - 1)), 1)
                    << c.name << ": " << refused;
            }
        }
        EXPECT_GE(megabytes, 0) << c.name;
#if !defined(__SANITIZE_ADDRESS__)  // its shadow and quarantine take memory of their own
        EXPECT_LT(megabytes, c.megabytes) << c.name;
#endif
    }
}

// Each node an entity's text gives the tree (an element with its
// attributes, a comment, a processing instruction, a CDATA section, a text
// between them) counts in the bound what it costs the tree, as a default
// does: the file holds it once, in the entity. The English example with
// 4 MiB of spaces and 68,000 references to an element of 100 empty
// attributes (4.5 MB) took 843 MB before the parser's own guard refused it;
// with 1 MiB of spaces, 213 MB; one whose entities give a hundred `<a/>` a
// reference, 373 MB; and a project of 5.5 KB whose entity gives `<a/>x` a
// thousand times, used 150 times, 58 MB (a script so, 144 MB), each `x`
// counted as its one byte; and each comment of six letters took 256 bytes
// where it counted 58. So does a text of the file's own that such nodes
// split from the text before them, a node it would not be without them:
// `&e;` on each line, `e` giving `<a/>` or a comment, or `&e;x` in a
// script, each line's end or `x` counted as its byte, read to 100,000 lines
// (6.5 bytes of memory a counted byte). The file's own text after them
// counts its bytes only where they split none: after the file's own `<b/>`,
// or where the text they end is within an element an entity gives
// (`<a>x<c/></a>`). An entity named by a character whose bytes in
// UTF-16 spell the name of one every file knows (U+6C74, "lt" in UTF-16BE)
// is no such entity. Refused now, in what the file's own text allows the
// tree (ten times it, at 4 bytes a counted byte at most), with words that
// say it is the markup the entities give: their text alone stays within ten
// times the file's. A file that gives a few elements by an entity, or its
// letters and names (the tests above and below), still reads, and so does
// one whose entities give a tree of a few megabytes, however small the
// file: a project of 70 KB that writes 10,000 entries by one entity (3.4
// times its text), and a script of 15 KB or 25 KB that runs a word list and
// a save 3,000 or 5,000 times by one were refused once 20,000 nodes so
// given passed the parser's own allowance of 1 MiB of text.
TEST(XmlLoad, EachNodeAnEntityGivesCountsWhatItCostsTheTree)
{
    const std::string markup = "the markup and text its entities give take more than 10 times the memory of the "
                               "file's own text: the file is not read";
    const std::string spaces(1 << 20, ' ');
    std::string hundred;  // an element of 100 empty attributes
    for (int i = 0; i < 100; ++i)
        hundred += " " + TwoCharacterName(i) + "=\"\"";
    const std::string as = "<!ENTITY a '<a/><a/><a/><a/><a/><a/><a/><a/><a/><a/>'>\n"
                           "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>\n";
    const std::string entry = "<!ENTITY v '<e><w>word</w><f>1</f></e>'>\n";
    const std::string listAndSave =
        "<!ENTITY ws '<wordlist layout=\"One Column\" frequencies=\"yes\"/><save dir=\"out\" type=\"txt\"/>'>\n";
    const std::string elementsAndTexts = "<!ENTITY t '" + Repeat("<a/>x", 1000) + "'>\n";
    std::string asNamedLt = as;  // the hundred `<a/>` by an entity named U+6C74
    asNamedLt.replace(asNamedLt.find("ENTITY b"), 8, "ENTITY \u6C74");
    const struct {
        const char* name;
        std::string declared, before, line;
        int lines;
        std::string outcome;  // a refusal's reason, or what the root holds
        long megabytes;       // the most it may take
        int utf16 = 0;        // 1: in UTF-16LE, 2: in UTF-16BE, each with its mark
        bool script = false;  // the lines in a script of the program's, read by its own reader
    } cases[] = {
        {"an element of 100 attributes, 68,000 times", "<!ENTITY m '<x" + hundred + "/>'>\n", spaces, "&m;", 68000,
         markup, 60},
        {"a hundred <a/>, 100,000 times", as, spaces, "&b;", 100000, markup, 60},
        {"a comment and an instruction, 800,000 times", "<!ENTITY c '<!----><?p?>'>\n", spaces, Repeat("&c;", 8),
         100000, markup, 60},
        {"a CDATA section, 800,000 times", "<!ENTITY d '<![CDATA[]]><a/>'>\n", spaces, Repeat("&d;", 8), 100000, markup,
         60},
        {"an element of 100 attributes, 100 times", "<!ENTITY m '<x" + hundred + "/>'>\n", "", "&m;", 100,
         "read, 1 distributions 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0, 100 x 100", 50},
        {"a hundred <a/>, 100,000 times, in UTF-16LE", as, spaces, "&b;", 100000, markup, 120, 1},
        {"a hundred <a/>, 100,000 times, in UTF-16BE", as, spaces, "&b;", 100000, markup, 120, 2},
        {"10,000 entries by an entity (70 KB)", entry, "", "&v;", 10000,
         "read, 1 distributions 0, 10000 e 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0", 50},
        {"a word list and a save, 3,000 times, in a script", listAndSave, "", "&ws;", 3000, "read 6002 commands", 50, 0,
         true},
        {"a word list and a save, 5,000 times, in a script", listAndSave, "", "&ws;", 5000, "read 10002 commands", 50,
         0, true},
        {"<a/>x, 150,000 times", elementsAndTexts, "", "&t;", 150, markup, 50},
        {"a comment of six letters, 140,000 times", "<!ENTITY c '" + Repeat("<!--xxxxxx-->", 100) + "'>\n",
         std::string(300000, ' '), "&c;", 1400, markup, 50},
        {"<a/>x, 150,000 times, in a script", elementsAndTexts, "", "&t;", 150, markup, 50, 0, true},
        {"<a/> between the file's own line ends, 100,000 times", "<!ENTITY e '<a/>'>\n", "", "&e;", 100000, markup, 50},
        {"a comment between the file's own line ends, 100,000 times", "<!ENTITY e '<!---->'>\n", "", "&e;", 100000,
         markup, 50},
        {"<a/> between the file's own letters, 100,000 times, in a script", "<!ENTITY e '<a/>'>\n", "", "&e;x", 100000,
         markup, 50, 0, true},
        {"<b/> of the file's own and <a>x<c/></a>, 40,000 times", "<!ENTITY e '<a>x<c/></a>'>\n", "", "<b/>&e;", 40000,
         "read, 40000 a 0, 40000 b 0, 1 distributions 0, 1 parameters 0, 3 url UTF8, 1 vocabularies 0", 60},
        {"a hundred <a/>, 2,000 times, by an entity named U+6C74, in UTF-16BE", asNamedLt, "", "&\u6C74;", 2000, markup,
         50, 2},
    };
    const wxString dir = testenv::MakeTempDir("entity_nodes");
    for (const auto& c : cases) {
        const std::vector<std::string> lines(static_cast<size_t>(c.lines), c.line);
        std::string text;
        if (c.script) {
            text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvx [\n" + c.declared +
                   "]>\n<kvx>\n<new project=\"wl.kiv\" paths=\"none\"><filepath>words.txt</filepath></new>\n";
            for (const std::string& line : lines)
                text += line + "\n";
            text += "<close/>\n</kvx>\n";
        } else {
            text = EnglishExampleWithLines(c.declared, c.before, lines, "<kiv5 ");
        }
        const size_t first = text.find(c.line);
        const long firstLine = 1 + std::count(text.begin(), text.begin() + static_cast<long>(first), '\n');
        if (c.utf16 > 0) {
            const size_t declared = text.find(" encoding=\"UTF-8\"");
            text = Utf16(wxString::FromUTF8(text.replace(declared + 11, 5, "UTF-16")), c.utf16 == 2, true);
        }
        const auto [megabytes, outcome] = InAProcessOfItsOwn([&]() -> std::string {
            if (!c.script)
                return LoadedAsAProject(dir + "/nodes.kiv", text, HeldByTheRoot);
            std::vector<ScriptNode> commands;
            wxString error;
            if (ParseScript(text, "list.kvx", commands, error))
                return "read " + std::to_string(commands.size()) + " commands";
            // Said as a project's refusal is, to be read alike.
            const std::string said = error.utf8_string(), prefix = "Script list.kvx, line ";
            return said.rfind(prefix, 0) == 0 ? "refused at line " + said.substr(prefix.size()) : said;
        });
        if (c.outcome.rfind("read", 0) == 0) {
            EXPECT_EQ(outcome, c.outcome) << c.name;
        } else {
            RefusedOnALineOf(outcome, c.outcome, firstLine, firstLine + c.lines - 1, c.name);
        }
        EXPECT_GE(megabytes, 0) << c.name;
#if !defined(__SANITIZE_ADDRESS__)  // its shadow and quarantine take memory of their own
        EXPECT_LT(megabytes, c.megabytes) << c.name << ": " << outcome;
#endif
    }
}

// A file that names its accented letters by the entities of the Latin-1 set
// (`&eacute;` for `&#233;`) stands in for less than its own text: one of
// megabytes that names every letter so, in text and in attributes' values,
// is read whole, each letter right.
TEST(XmlLoad, ALargeFileNamingEveryLetterByAnEntityIsRead)
{
    const std::string script =
        testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/tests/scripts/latin1_entities/script.kvx");
    const std::string declared = script.substr(0, script.find("]>") + 2);
    std::string named, read;  // every letter by its entity, and as read
    for (size_t at = 0; (at = declared.find("<!ENTITY ", at)) != std::string::npos; ++at) {
        std::istringstream entity(declared.substr(at + 9, 40));
        std::string name, value;  // eacute "&#233;">
        entity >> name >> value;
        named += "w&" + name + ";";
        read += "w" + wxString(wxUniChar(std::stoi(value.substr(3)))).utf8_string();
    }
    std::string latin1;  // the set: U+00A0 to U+00FF
    for (int c = 0xA0; c <= 0xFF; ++c)
        latin1 += "w" + wxString(wxUniChar(c)).utf8_string();
    ASSERT_EQ(read, latin1);
    std::string text = declared + "\n<kvx>\n";
    while (text.size() < 3 * kXmlFileEntityGrowthFrom)
        text += "<e a='" + named + "'>" + named + "</e>\n";
    text += "</kvx>\n";
    wxXmlDocument doc;
    XmlLoadFailure failed;
    ASSERT_EQ(LoadXmlDocument(text, kXmlFileMaxDepth, wxXMLDOC_NONE, doc, failed), XmlLoad::Loaded) << failed.reason;
    int elements = 0;
    for (const wxXmlNode* e = doc.GetRoot()->GetChildren(); e; e = e->GetNext(), ++elements) {
        ASSERT_EQ(e->GetAttribute("a").utf8_string(), read) << elements;
        ASSERT_EQ(e->GetNodeContent().utf8_string(), read) << elements;
    }
    EXPECT_GT(elements, 1500);
}

// Every project, alphabet and script the program ships or tests with, read
// whole and from its file, gives the toolkit's tree; but for a file that
// declares entities (the toolkit left them out of text) or an encoding of
// several bytes a character (it read them a byte at a time), read the same
// both ways.
TEST(XmlLoad, EveryFileTheProgramKnowsLoadsToTheSameTree)
{
    wxArrayString files;
    for (const char* root : {"/tests", "/resources"})
        for (const char* pattern : {"*.kiv", "*.kvx", "*.dat"})
            wxDir::GetAllFiles(wxString(TARVELO_SOURCE_DIR) + root, &files, pattern);
    ASSERT_GT(files.size(), 40u);
    for (const wxString& path : files) {
        const std::string bytes = testenv::ReadFile(path);
        for (int flags : kBothFlags) {
            const std::string whole = OurTree(bytes, flags);
            const bool toolkitsOwn = bytes.find("<!ENTITY") == std::string::npos &&
                                     (whole == "refused" ||
                                      whole.substr(0, whole.find('\n')).find(", encoding UTF-8,") != std::string::npos);
            const std::string expected = toolkitsOwn ? ToolkitTree(bytes, flags) : whole;
            EXPECT_EQ(whole, expected) << path << ", flags " << flags;
            wxLogNull quiet;
            wxXmlDocument doc;
            XmlLoadFailure failed;
            const XmlLoad loaded = LoadXmlFile(path, kXmlFileMaxDepth, flags, doc, failed);
            EXPECT_EQ(loaded == XmlLoad::Loaded ? Describe(doc) : "refused", expected) << path << ", flags " << flags;
        }
    }
    // A file that is not there, or a folder, cannot be read; nothing is logged.
    const wxString dir = testenv::MakeTempDir("xml_load");
    for (const wxString& path : {dir + "/missing.kiv", dir}) {
        wxXmlDocument doc;
        XmlLoadFailure failed;
        EXPECT_EQ(LoadXmlFile(path, kXmlFileMaxDepth, wxXMLDOC_NONE, doc, failed), XmlLoad::Unreadable) << path;
        EXPECT_FALSE(doc.IsOk());
    }
}

// A file of megabytes goes to the parser in pieces: characters, tags, CDATA
// and texts cut where a piece ends give the tree the whole text gives.
TEST(XmlLoad, AFileReadInPiecesGivesTheToolkitsTree)
{
    const wxString piece = wxString::FromUTF8("<e a='\xC3\xA9t\xC3\xA9 \xE2\x80\x93 x'>text \xC3\xBC\xF0\x9F\x98\x80\n"
                                              "<![CDATA[cd\n]]> tail\n</e>\n<!-- c -->\n");
    wxString text = "<kiv5>\n";
    while (text.length() < 3400000)
        text += piece;
    text += "</kiv5>";
    const wxString dir = testenv::MakeTempDir("pieces");
    for (const bool utf16 : {false, true}) {
        const std::string bytes = utf16 ? Utf16(text, false, true) : std::string(text.utf8_str());
        ASSERT_GT(bytes.size(), 3u << 20);
        testenv::WriteFile(dir + "/big.kiv", bytes);
        wxXmlDocument doc;
        XmlLoadFailure failed;
        ASSERT_EQ(LoadXmlFile(dir + "/big.kiv", kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed),
                  XmlLoad::Loaded)
            << failed.reason;
        EXPECT_TRUE(Describe(doc) == ToolkitTree(bytes, wxXMLDOC_KEEP_WHITESPACE_NODES)) << utf16;
    }
}

// What a load gave: the tree, or the refusal with its line and reason.
std::string Outcome(XmlLoad loaded, const wxXmlDocument& doc, const XmlLoadFailure& failed)
{
    if (loaded == XmlLoad::Loaded)
        return Describe(doc);
    return "refused " + std::to_string(static_cast<int>(loaded)) + " at line " + std::to_string(failed.line) + ": " +
           failed.reason.utf8_string() + (doc.IsOk() ? " with a tree" : "");
}

// A small file read in pieces of a few bytes, each twice the last, as a
// large one is read, gives what the same bytes give whole: a character, a
// reference, a declaration or a tag cut anywhere, and every refusal with its
// line and reason.
TEST(XmlLoad, AFileReadInPiecesOfAFewBytesGivesWhatItGivesWhole)
{
    std::vector<Sample> samples = Samples();
    samples.push_back({"a chain of entities", EntityChain(40)});
    samples.push_back({"entities past the limit", EntityChain(kXmlFileMaxEntities + 1)});
    const std::string declaring = "<?xml version=\"1.0\" encoding=\"";
    samples.push_back({"entities in text", "<!DOCTYPE r [<!ENTITY e 'E'><!ENTITY m '<b>&e;</b>'>]><r>a&e;&m;b</r>"});
    samples.push_back({"Shift_JIS", declaring + "Shift_JIS\"?>\n<r a='\x83\x5C'>x" + Repeat("\x93\xFA\x83\x5C", 30) +
                                        "\n\x95\x5C\xB1</r>"});
    samples.push_back({"EUC-JP", declaring + "EUC-JP\"?>\n<r>" + Repeat("\xC6\xFC\x8F\xB0\xA1\x8E\xB1", 20) + "</r>"});
    samples.push_back({"Shift_JIS cut at its end", declaring + "Shift_JIS\"?>\n<r>\x93\xFA</r>\n\x93"});
    samples.push_back({"UTF8", "\xEF\xBB\xBF" + declaring + "utf8\"?>\n<r a='\xC3\xA9'>\xF0\x9F\x98\x80</r>"});
    samples.push_back({"UTF8 in UTF-16", Utf16(declaring + "UTF8\"?><r/>", false, true)});
    samples.push_back({"UTF16 in UTF-16", Utf16(declaring + "UTF16\"?>\n<r>x</r>", true, false)});
    samples.push_back({"GB18030 past ASCII", declaring + "GB18030\"?>\n<r>x\n\x81\x30\x81\x30</r>"});
    samples.push_back({"UCS-2", declaring + "UCS-2\"?>\n<r>x</r>"});
    samples.push_back({"junk after the root, to a byte that is no character",
                       declaring + "ISO-8859-1\"?>\n<r/>" + Repeat("\xFC", 40) + "\x08"});
    samples.push_back(
        {"GB18030 past ASCII after the root", declaring + "GB18030\"?>\n<r/>" + Repeat("x", 40) + "\x81"});
    samples.push_back({"too deep", "<r>\n" + Repeat("<a>", kXmlFileMaxDepth)});
    const wxString path = testenv::MakeTempDir("small_pieces") + "/sample.kiv";
    wxLogNull quiet;  // the parser's complaints
    for (const Sample& c : samples) {
        testenv::WriteFile(path, c.text);
        for (int flags : kBothFlags) {
            wxXmlDocument whole;
            XmlLoadFailure failed;
            const XmlLoad loaded = LoadXmlDocument(c.text, kXmlFileMaxDepth, flags, whole, failed);
            const std::string expected = Outcome(loaded, whole, failed);
            for (const size_t first : {1, 2, 3, 5, 7}) {
                wxXmlDocument doc;
                const XmlLoad read = LoadXmlFile(path, kXmlFileMaxDepth, flags, doc, failed, first);
                EXPECT_EQ(Outcome(read, doc, failed), expected) << c.name << ", flags " << flags << ", " << first;
            }
        }
    }
}

// UTF-16 is read as the parser reads it, with a mark or without: its depth
// is the parser's own, whatever bytes its characters are made of (U+2F3C is
// "</" in the bytes of UTF-16LE, U+3C2F in those of UTF-16BE).
TEST(XmlLoad, TheDepthIsTheParsersInEveryEncoding)
{
    const struct {
        const char* name;
        bool bigEndian, mark;
        const char* start;
        wxString text;  // between the tags
    } encodings[] = {
        {"UTF-16LE, no mark, a line end first", false, false, "\n", wxString(wchar_t(0x2F3C))},
        {"UTF-16LE, no mark, a space first", false, false, " ", wxString(wchar_t(0x2F3C))},
        {"UTF-16BE, no mark, a line end first", true, false, "\n", wxString(wchar_t(0x3C2F))},
        {"UTF-16BE, no mark, a space first", true, false, " ", wxString(wchar_t(0x3C2F))},
        {"UTF-16LE with a mark", false, true, "", wxString(wchar_t(0x2F3C))},
        {"UTF-16BE with a mark", true, true, "", "x"},
    };
    for (const auto& e : encodings) {
        for (const int depth : {4, 1000, 1001, 2000, 1000000}) {
            wxString text = wxString(e.start) + "<kiv5>\n";
            for (int i = 1; i < depth; ++i)
                text << "<a>" << e.text;
            for (int i = 1; i < depth && depth <= 2000; ++i)
                text << "</a>";
            if (depth <= 2000)
                text << "</kiv5>";
            wxXmlDocument doc;
            XmlLoadFailure failed;
            const XmlLoad loaded = LoadXmlDocument(Utf16(text, e.bigEndian, e.mark), kXmlFileMaxDepth,
                                                   wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed);
            if (depth <= kXmlFileMaxDepth) {
                ASSERT_EQ(loaded, XmlLoad::Loaded) << e.name << ", " << depth << ": " << failed.reason;
                EXPECT_EQ(BuiltDepth(doc.GetRoot()), depth) << e.name;
            } else {
                EXPECT_EQ(loaded, XmlLoad::TooDeep) << e.name << ", " << depth;
                EXPECT_EQ(failed.line, e.start[0] == '\n' ? 3 : 2) << e.name << ", " << depth;
                EXPECT_FALSE(doc.IsOk()) << e.name;
            }
        }
    }
}

TEST(XmlLoad, PastTheLimitNoTreeIsMade)
{
    XmlLoadFailure failed;
    wxXmlDocument doc;
    const std::string atLimit = Repeat("<a>", 1000) + Repeat("</a>", 1000);
    EXPECT_EQ(LoadXmlDocument(atLimit, 1000, wxXMLDOC_NONE, doc, failed), XmlLoad::Loaded);
    EXPECT_EQ(failed.line, 0);

    // A million levels, unclosed or closed, on the third line: the toolkit
    // would end the program freeing their tree. Markup in comments, CDATA,
    // values and the document type is no element.
    const std::string opened = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"a><!--\">]><r x='>'>"
                               "<!-- <b> --><![CDATA[<c>]]>\n" +
                               Repeat("<a>", 1000000);
    for (const std::string& text : {opened, opened + Repeat("</a>", 1000000) + "</r>"}) {
        wxXmlDocument deep;
        EXPECT_EQ(LoadXmlDocument(text, 1000, wxXMLDOC_NONE, deep, failed), XmlLoad::TooDeep);
        EXPECT_EQ(failed.line, 3);
        EXPECT_FALSE(deep.IsOk());
    }
    wxLogNull quiet;  // the parser's complaint
    EXPECT_EQ(LoadXmlDocument("<r>\n<a></r>", 1000, wxXMLDOC_NONE, doc, failed), XmlLoad::NotLoaded);
    EXPECT_EQ(failed.line, 2);
    EXPECT_EQ(failed.reason, "mismatched tag");
}

// Runs `work` on a thread of its own whose stack is `bytes` long: a call
// within a call past that ends the test program.
template <typename Work>
void OnStackOf(size_t bytes, Work work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    const auto run = [](void* w) -> void* {
        (*static_cast<Work*>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// An entity that stands in another is read by a call within a call: a chain
// of a hundred thousand in an attribute's value ended the program. Every
// file may declare as many entities, whatever its depth limit (a script's
// elements nest 65 deep): a chain of all of them, in a value and in text,
// is read on a sixteenth of a thread's usual stack, in both; one more is
// refused as the entities' own fault.
TEST(XmlLoad, EntitiesPastTheirLimitAreRefusedWhateverTheDepthLimit)
{
    const std::string longest = EntityChain(kXmlFileMaxEntities);
    const std::string readAs = OurTree(longest, wxXMLDOC_NONE);
    EXPECT_NE(readAs.find("r @2 a=[x] []\n  3 text @2 [x]\n"), std::string::npos) << readAs;
    for (const int maxDepth : {kXmlFileMaxDepth, 65, 2}) {
        for (const std::string& text : {longest, EntityChain(kXmlFileMaxEntities + 1), EntityChain(100000)}) {
            const bool many = text != longest;
            wxXmlDocument doc;
            XmlLoadFailure failed;
            XmlLoad loaded = XmlLoad::Unreadable;
            OnStackOf(512 * 1024, [&] { loaded = LoadXmlDocument(text, maxDepth, wxXMLDOC_NONE, doc, failed); });
            EXPECT_EQ(loaded, many ? XmlLoad::Unsupported : XmlLoad::Loaded) << maxDepth << ", " << many;
            if (many) {
                EXPECT_EQ(failed.line, 2);
                EXPECT_EQ(failed.reason, "more than 1000 entities declared: the file is not read");
                EXPECT_FALSE(doc.IsOk());
            } else {
                EXPECT_EQ(Describe(doc), readAs) << maxDepth;
            }
        }
    }
}

// The outcome of a file declaring `encoding`, with `bytes` in an attribute
// and in the text on its second line: the text read, in UTF-8, or the
// refusal.
std::string ReadIn(const std::string& encoding, const std::string& bytes, int flags)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<r a='" + bytes + "'>" + bytes + "</r>";
    wxLogNull quiet;
    wxXmlDocument doc;
    XmlLoadFailure failed;
    const XmlLoad loaded = LoadXmlDocument(text, kXmlFileMaxDepth, flags, doc, failed);
    if (loaded != XmlLoad::Loaded)
        return Outcome(loaded, doc, failed);
    const wxString attribute = doc.GetRoot()->GetAttribute("a"), content = doc.GetRoot()->GetNodeContent();
    return attribute == content ? content.utf8_string()
                                : "attribute [" + attribute.utf8_string() + "], text [" + content.utf8_string() + "]";
}

std::string Refused(XmlLoad how, int line, const std::string& reason)
{
    return "refused " + std::to_string(static_cast<int>(how)) + " at line " + std::to_string(line) + ": " + reason;
}

// Every encoding the parser does not know itself, as files/xml_encoding.h
// reads it: the system's names of the parser's own; those whose
// characters' lengths are told by their first byte, through a table of lead
// bytes and the system's converter (a trail byte may be an ASCII letter or
// "\"); other multi-byte ones while the file holds ASCII; UTF-7 and the wide
// ones refused by name, whatever the file holds; 8-bit ones a byte at a
// time, an undefined byte as U+FFFD, and a name the system does not know as
// Latin-1, as always.
TEST(XmlLoad, EachEncodingTheParserDoesNotKnowReadsAsReadersReadIt)
{
    const std::string notWellFormed = Refused(XmlLoad::NotLoaded, 2, "not well-formed (invalid token)");
    const auto notSupported = [](const std::string& encoding, int line) {
        return Refused(XmlLoad::Unsupported, line, "the encoding " + encoding + " is not supported");
    };
    struct Case {
        std::string encoding, bytes, outcome;  // the text read in UTF-8, or the refusal
    };
    std::vector<Case> cases = {
        // The system's names of the parser's own encodings; a file whose
        // bytes are not UTF-16 declaring UTF-16 is refused, as the parser
        // refuses it under its own name.
        {"UTF8", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"utf8", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"Utf8", "caf\xE9", notWellFormed},
        {"UTF16", "x", Refused(XmlLoad::NotLoaded, 1, "encoding specified in XML declaration is incorrect")},
        // Lengths told by the first byte. Shift_JIS has the yen sign and
        // the overline at ASCII's "\" and "~", as the system's converter
        // and xmllint read it (CP932 has ASCII's there).
        {"Shift_JIS", "\x93\xFA\x96\x7B\x8C\xEA \x83\x5C\x95\x5C \xB1 C:\x5C\x7E",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x82\xBD\xE8\xA1\xA8 \xEF\xBD\xB1 C:\xC2\xA5\xE2\x80\xBE"},
        {"shift_jis", "\x83\x5C", "\xE3\x82\xBD"},
        {"SJIS", "\xB1\x93\xFA", "\xEF\xBD\xB1\xE6\x97\xA5"},
        {"CP932", "\x87\x40 C:\x5C", "\xE2\x91\xA0 C:\\"},
        {"EUC-JP", "\xC6\xFC\xCB\xDC \x8E\xB1 \x8F\xB0\xA1", "\xE6\x97\xA5\xE6\x9C\xAC \xEF\xBD\xB1 \xE4\xB8\x82"},
        {"EUC-KR", "\xC7\xD1\xB1\xDB", "\xED\x95\x9C\xEA\xB8\x80"},
        {"GBK", "\xD6\xD0\xCE\xC4 \x81\x40", "\xE4\xB8\xAD\xE6\x96\x87 \xE4\xB8\x82"},
        {"CP936", "\xD6\xD0", "\xE4\xB8\xAD"},
        {"GB2312", "\xD6\xD0", "\xE4\xB8\xAD"},
        {"Big5", "\xA4\xA4\xA4\xE5 \xA5\x5C", "\xE4\xB8\xAD\xE6\x96\x87 \xE5\x8A\x9F"},
        {"CP950", "\xA4\xA4", "\xE4\xB8\xAD"},
        {"UHC", "\x81\x41", "\xEA\xB0\x82"},
        // A byte or a character the encoding leaves undefined, a character
        // cut by the quote.
        {"Shift_JIS", "\xA0", notWellFormed},
        {"Shift_JIS", "\x85\x40", notWellFormed},
        {"EUC-JP", "\xC6", notWellFormed},
        {"Big5", "\xA0\x40", notWellFormed},
        // Read while the file holds ASCII: the first byte past it refused.
        {"GB18030", "x \x81\x30\x81\x30", notSupported("GB18030", 2)},
        {"ISO-2022-JP", "x \x1B$BF|\x1B(B", notSupported("ISO-2022-JP", 2)},
        // 8-bit, as always.
        {"windows-1251", "\xCC\xE8\xF0", "\xD0\x9C\xD0\xB8\xD1\x80"},
        {"windows-1252", "caf\xE9 \x81\x80", "caf\xC3\xA9 \xEF\xBF\xBD\xE2\x82\xAC"},
        {"KOI8-R", "\xED\xC9\xD2", "\xD0\x9C\xD0\xB8\xD1\x80"},
        {"ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"ISO-8859-7", "\xE1\xE2", "\xCE\xB1\xCE\xB2"},
        {"IBM866", "\x8C\xA8\xE0", "\xD0\x9C\xD0\xB8\xD1\x80"},
        {"windows-1258", "Vi\xEA\xF2t", "Vi\xC3\xAA\xCC\xA3t"},
        {"TSCII", "\x83", "\xE0\xAE\x9C"},
        {"x-no-such", "caf\xE9", "caf\xC3\xA9"},
    };
    // Every multi-byte encoding reads a file that holds only ASCII.
    for (const char* encoding : {"UTF8", "utf8", "Shift_JIS", "CP932", "EUC-JP", "EUC-KR", "GBK", "CP936", "GB2312",
                                 "Big5", "CP950", "UHC", "GB18030", "ISO-2022-JP"})
        cases.push_back({encoding, "ascii &amp; more", "ascii & more"});
    // Refused by name, whatever the file holds: UTF-7, where "+" means
    // more, and the encodings of characters two or four bytes wide.
    for (const char* encoding :
         {"UTF-7",           "UTF7",          "UCS-2",     "UCS-2BE",  "UCS-2LE", "UCS2",    "ISO-10646-UCS-2",
          "UNICODE",         "UNICODELITTLE", "csUnicode", "UCS-4",    "UCS-4BE", "UCS-4LE", "UCS4",
          "ISO-10646-UCS-4", "UTF-32",        "UTF-32BE",  "UTF-32LE", "UTF32",   "WCHAR_T", "OSF00010100"})
        cases.push_back({encoding, "ascii", notSupported(encoding, 1)});
    for (const Case& c : cases)
        for (int flags : kBothFlags)
            EXPECT_EQ(ReadIn(c.encoding, c.bytes, flags), c.outcome) << c.encoding << ", flags " << flags;
}

// The outcome without the declaration's line, which names the encoding.
std::string OutcomeApartFromItsName(const std::string& text)
{
    wxLogNull quiet;
    wxXmlDocument doc;
    XmlLoadFailure failed;
    const std::string outcome =
        Outcome(LoadXmlDocument(text, kXmlFileMaxDepth, wxXMLDOC_NONE, doc, failed), doc, failed);
    return doc.IsOk() ? outcome.substr(outcome.find('\n')) : outcome;
}

// A file in UTF-16 or UTF-8 declaring the system's name of the parser's own
// encoding reads as it reads declaring the parser's name: read where the
// file's first bytes agree, refused where they do not.
TEST(XmlLoad, TheSystemsNamesOfTheParsersEncodingsReadAsItsOwn)
{
    const wxString body = L"\n<r a='\u00E9'>\u65E5\U0001F600</r>";
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            for (const char* name : {"UTF16", "utf16le", "UTF16BE", "UTF8"}) {
                const std::string own = std::string(name).substr(0, 3) + "-" + std::string(name).substr(3);
                const auto declared = [&](const std::string& encoding) {
                    return Utf16(wxString("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>") + body, bigEndian,
                                 mark);
                };
                const std::string outcome = OutcomeApartFromItsName(declared(name));
                EXPECT_EQ(outcome, OutcomeApartFromItsName(declared(own))) << name << ", " << bigEndian << mark;
                EXPECT_TRUE(own != "UTF-16" || outcome.find("\xF0\x9F\x98\x80") != std::string::npos)
                    << bigEndian << mark;
            }
        }
    }
    const std::string utf8 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body.utf8_string();
    std::string declared = utf8;
    declared.replace(declared.find("UTF-8"), 5, "utf8");
    EXPECT_EQ(OutcomeApartFromItsName(declared), OutcomeApartFromItsName(utf8));
    EXPECT_NE(OutcomeApartFromItsName(utf8).find("\xF0\x9F\x98\x80"), std::string::npos);
}

// Each table of lead bytes is the encoding's own, as the system's converter
// reads the encoding under each name the table serves: a byte the table
// gives two bytes begins no character alone; one it gives three (EUC-JP's
// JIS X 0212) none of two either; and every byte it gives one begins no
// character of two.
TEST(XmlLoad, EachTableOfLeadBytesIsTheConvertersOwn)
{
    std::vector<const char*> names = XmlEncoding::NamesWithTables();
    ASSERT_GT(names.size(), 20u);
    for (const char* name : names) {
        const iconv_t conv = iconv_open("UTF-32LE", name);
        ASSERT_NE(conv, reinterpret_cast<iconv_t>(-1)) << name;
        // The number of characters the bytes read as, -1 where they do not.
        const auto characters = [conv](const std::string& bytes) {
            iconv(conv, nullptr, nullptr, nullptr, nullptr);
            char out[32];
            char* in = const_cast<char*>(bytes.data());
            char* to = out;
            size_t left = bytes.size(), room = sizeof out;
            if (iconv(conv, &in, &left, &to, &room) == static_cast<size_t>(-1))
                return -1;
            return static_cast<int>((sizeof out - room) / 4);
        };
        int leads = 0;  // bytes that begin a character of two
        for (int lead = 0; lead < 256; ++lead) {
            const int length = XmlEncoding::LeadLength(name, static_cast<unsigned char>(lead));
            ASSERT_GE(length, 1) << name;
            bool pair = false;  // some byte after it makes one character of the two
            for (int trail = 0; trail < 256 && !pair; ++trail)
                pair = characters({static_cast<char>(lead), static_cast<char>(trail)}) == 1;
            leads += pair;
            EXPECT_FALSE(pair && length != 2) << name << ", " << lead;
            EXPECT_FALSE(length > 1 && characters({static_cast<char>(lead)}) == 1) << name << ", " << lead;
            EXPECT_TRUE(length != 3 || characters("\x8F\xB0\xA1") == 1) << name;
        }
        EXPECT_GE(leads, 30) << name;
        iconv_close(conv);
    }
    EXPECT_EQ(XmlEncoding::LeadLength("euc-jp", 0x8F), 3);
    EXPECT_EQ(XmlEncoding::LeadLength("GB18030", 0x81), 0);
}

// The toolkit appended each piece of a text (a line, a reference) to all
// that came before it: 4 MB took minutes. Text and CDATA alike.
TEST(XmlLoad, ALongTextIsReadInTimeThatGrowsAsItsLength)
{
    const std::string line = Repeat("word ", 15) + "&amp; a line\n";
    for (const bool cdata : {false, true}) {
        const auto seconds = [&](int kilobytes) {
            const int lines = kilobytes * 1024 / 80;
            const std::string body = Repeat(cdata ? "<![CDATA[" + line + "]]>" : line, lines);
            const std::string text = "<kiv5><notes>" + body + "</notes></kiv5>";
            return BestThreadSeconds([&](int run) {
                wxXmlDocument doc;
                XmlLoadFailure failed;
                EXPECT_EQ(LoadXmlDocument(text, kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed),
                          XmlLoad::Loaded);
                if (run == 0 && !cdata) {
                    EXPECT_EQ(doc.GetRoot()->GetChildren()->GetNodeContent().size(),
                              (line.size() - 4) * static_cast<size_t>(lines));
                }
            });
        };
        const double small = seconds(256), large = seconds(256 * kGrowthStep);
        EXPECT_LT(large, kGrowthLimit * small) << cdata << ": " << small << " s, " << large << " s";
    }
}

// Memory that runs out at any step of the load is thrown once the parser
// is freed, and leaves no tree; with memory enough the tree is whole.
TEST(XmlLoad, MemoryThatRunsOutAtAnyStepIsThrownAndLeavesNoTree)
{
    const std::string texts[] = {
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!DOCTYPE r [<!ENTITY e 'E'>]>"
        "<r a='1' b='&e;'>\n<!--c--><?p q?>t\xEF&amp;<![CDATA[x]]><s>u</s></r>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE r [<!ENTITY e '\x93\xFA'>]><r "
        "a='&e;'>\x83\x5C&e;</r>",
        "<?xml version=\"1.0\" encoding=\"utf8\"?>\n<r>\xC3\xA9</r>",
    };
    for (const std::string& text : texts) {
        const std::string whole = OurTree(text, wxXMLDOC_NONE);
        bool completed = false;
        for (long nth = 0; !completed && nth < 2000; ++nth) {
            wxXmlDocument doc;
            XmlLoadFailure failed;
            XmlLoad loaded = XmlLoad::NotLoaded;
            bool thrown = false;
            uitest::ArmAllocations(nth);
            try {
                loaded = LoadXmlDocument(text, kXmlFileMaxDepth, wxXMLDOC_NONE, doc, failed);
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
            const bool failedHere = uitest::AllocationFailed();
            uitest::DisarmAllocations();
            if (thrown) {
                EXPECT_FALSE(doc.IsOk()) << nth;
            } else if (!failedHere) {
                completed = true;
                ASSERT_EQ(loaded, XmlLoad::Loaded) << text;
                EXPECT_EQ(Describe(doc), whole);
            }
        }
        EXPECT_TRUE(completed) << text;
    }
}

}  // namespace
