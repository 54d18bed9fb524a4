#include "output/view_excerpt.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Names made once: an entry may hold a million citations.
const wxString& TheRef()
{
    static const wxString name("theRef");
    return name;
}

bool IsElement(const wxXmlNode* node, const wxString& name)
{
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

long EntryCitations(const wxXmlNode* entry)
{
    static const wxString word("word");
    if (!IsElement(entry, word))
        return 1;  // a collocation row
    long n = 0;
    for (const wxXmlNode* c = entry->GetChildren(); c; c = c->GetNext())
        n += IsElement(c, TheRef());
    return n;
}

// The length of a text of the result as the view shows it: an entity
// ("&amp;", "&#x3bb;") one character, a tag none.
long ShownLength(const wxString& text)
{
    long n = 0;
    const size_t size = text.length();
    bool closes = true;  // once no ">" follows a "<", none follows a later one
    for (size_t i = 0; i < size; ++i) {
        const wxUniChar c = text[i];
        if (c == '<' && closes) {
            const size_t close = text.find('>', i);
            closes = close != wxString::npos;
            if (closes) {
                i = close;
                continue;
            }
        } else if (c == '&') {
            // An entity ends in a ";" within ten characters; no further is looked at.
            const size_t last = std::min(size, i + 11);
            size_t k = i + 1;
            while (k < last && text[k] != ';')
                ++k;
            if (k < last)
                i = k;
        }
        ++n;
    }
    return n;
}

// The shown length of the texts under a node.
long TextLength(const wxXmlNode* node)
{
    const wxXmlNodeType type = node->GetType();
    if (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE)
        return ShownLength(node->GetContent());
    long n = 0;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        n += TextLength(c);
    return n;
}

// The citations a view takes, in order, while they fit its two bounds; the
// first always.
class Fitter {
public:
    Fitter(long citations, long characters) : citationsLeft_(citations), charactersLeft_(characters) {}

    // Whether the next citation, of `length` characters, is shown; once one
    // is not, none after it is.
    bool Take(long length)
    {
        if (full_ || citationsLeft_ <= 0 || (shown_ > 0 && length > charactersLeft_)) {
            full_ = true;
            return false;
        }
        --citationsLeft_;
        charactersLeft_ -= std::min(length, charactersLeft_);
        ++shown_;
        return true;
    }
    bool Full() const { return full_; }
    long Shown() const { return shown_; }

private:
    long citationsLeft_;
    long charactersLeft_;
    long shown_ = 0;
    bool full_ = false;
};

// How many of the entry's citations are shown: a citation is a `theRef`
// with the elements that follow it up to the next one (what comes before
// the first belongs to the first); a row is one.
long EntryShown(const wxXmlNode* entry, Fitter& fit)
{
    static const wxString word("word");
    if (!IsElement(entry, word))
        return fit.Take(TextLength(entry)) ? 1 : 0;
    long taken = 0;
    long length = 0;
    bool open = false;
    for (const wxXmlNode* c = entry->GetChildren(); c; c = c->GetNext()) {
        if (IsElement(c, TheRef())) {
            if (open) {
                if (!fit.Take(length))
                    return taken;
                ++taken;
                length = 0;
            }
            open = true;
        }
        length += TextLength(c);
    }
    if (open && fit.Take(length))
        ++taken;
    return taken;
}

// An excerpt's document: a copy of `root` (its name and
// attributes) without children.
std::unique_ptr<wxXmlDocument> EmptyCopy(const wxXmlNode* root)
{
    auto* rootCopy = new wxXmlNode(wxXML_ELEMENT_NODE, root->GetName());
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext())
        rootCopy->AddAttribute(a->GetName(), a->GetValue());
    auto excerpt = std::make_unique<wxXmlDocument>();
    excerpt->SetRoot(rootCopy);
    return excerpt;
}

// Appends in constant time (the toolkit's AddChild walks the list).
class Appender {
public:
    explicit Appender(wxXmlNode* parent) : parent_(parent) {}
    void Append(wxXmlNode* child)
    {
        if (last_)
            last_->SetNext(child);
        else
            parent_->SetChildren(child);
        child->SetParent(parent_);
        last_ = child;
    }

private:
    wxXmlNode* parent_;
    wxXmlNode* last_ = nullptr;
};

// The entry's heading with its first `budget` citations (each `theRef` with
// the elements that follow it up to the next one); a row whole.
wxXmlNode* PartialEntry(const wxXmlNode* entry, long budget)
{
    auto* copy = new wxXmlNode(wxXML_ELEMENT_NODE, entry->GetName());
    for (const wxXmlAttribute* a = entry->GetAttributes(); a; a = a->GetNext())
        copy->AddAttribute(a->GetName(), a->GetValue());
    Appender out(copy);
    long taken = 0;
    for (const wxXmlNode* c = entry->GetChildren(); c; c = c->GetNext()) {
        if (IsElement(c, TheRef()) && taken++ == budget)
            break;
        out.Append(new wxXmlNode(*c));
    }
    return copy;
}

}  // namespace

long CountCitations(const wxXmlDocument* doc)
{
    const wxXmlNode* root = doc ? doc->GetRoot() : nullptr;
    long n = 0;
    for (const wxXmlNode* e = root ? root->GetChildren() : nullptr; e; e = e->GetNext())
        if (e->GetType() == wxXML_ELEMENT_NODE)
            n += EntryCitations(e);
    return n;
}

std::unique_ptr<wxXmlDocument> ViewExcerpt(const wxXmlDocument* doc, long limit, long textLimit,
                                           ViewExcerptCounts* counts)
{
    const long total = CountCitations(doc);
    if (counts)
        *counts = {total, total};
    if (total == 0)
        return nullptr;
    // What each entry shows, as far as the first citation that does not fit.
    const wxXmlNode* root = doc->GetRoot();
    Fitter fit(limit, textLimit);
    std::vector<long> shown;
    for (const wxXmlNode* e = root->GetChildren(); e && !fit.Full(); e = e->GetNext())
        if (e->GetType() == wxXML_ELEMENT_NODE)
            shown.push_back(EntryShown(e, fit));
    if (!fit.Full())
        return nullptr;
    if (counts)
        counts->shown = fit.Shown();

    auto excerpt = EmptyCopy(root);
    Appender out(excerpt->GetRoot());
    size_t next = 0;
    for (const wxXmlNode* e = root->GetChildren(); e && next < shown.size(); e = e->GetNext()) {
        if (e->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Each entry is copied citation by citation (a whole copy would be
        // quadratic in its children), and only as far as it is shown; the
        // entry whose first citation does not fit is left out.
        const long n = shown[next++];
        if (n > 0 || EntryCitations(e) == 0)
            out.Append(PartialEntry(e, n));
    }
    return excerpt;
}

std::unique_ptr<wxXmlDocument> WordListViewExcerpt(const wxXmlDocument* doc, long textLimit, ViewExcerptCounts* counts)
{
    static const wxString w("w");
    const wxXmlNode* root = doc ? doc->GetRoot() : nullptr;
    long total = 0;
    for (const wxXmlNode* e = root ? root->GetChildren() : nullptr; e; e = e->GetNext())
        total += IsElement(e, w);
    if (counts)
        *counts = {total, total};
    // The words shown, each as long as its text and its frequency with a space.
    Fitter fit(std::numeric_limits<long>::max(), textLimit);
    for (const wxXmlNode* e = root ? root->GetChildren() : nullptr; e && !fit.Full(); e = e->GetNext())
        if (IsElement(e, w))
            fit.Take(TextLength(e) + static_cast<long>(e->GetAttribute("f").length()) + 1);
    if (!fit.Full())
        return nullptr;
    if (counts)
        counts->shown = fit.Shown();

    auto excerpt = EmptyCopy(root);
    Appender out(excerpt->GetRoot());
    long left = fit.Shown();
    for (const wxXmlNode* e = root->GetChildren(); e; e = e->GetNext()) {
        if (e->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (IsElement(e, w) && left-- == 0)
            break;
        out.Append(new wxXmlNode(*e));  // the counts, then the words
    }
    return excerpt;
}
