#include "output/view_excerpt.h"

#include <wx/xml/xml.h>

#include <algorithm>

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

std::unique_ptr<wxXmlDocument> ViewExcerpt(const wxXmlDocument* doc, long limit, long* total)
{
    const long count = CountCitations(doc);
    if (total)
        *total = count;
    if (count <= limit)
        return nullptr;
    const wxXmlNode* root = doc->GetRoot();
    auto* rootCopy = new wxXmlNode(wxXML_ELEMENT_NODE, root->GetName());
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext())
        rootCopy->AddAttribute(a->GetName(), a->GetValue());
    auto excerpt = std::make_unique<wxXmlDocument>();
    excerpt->SetRoot(rootCopy);
    Appender out(rootCopy);
    long left = limit;
    for (const wxXmlNode* e = root->GetChildren(); e && left > 0; e = e->GetNext()) {
        if (e->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Each entry is copied citation by citation (a whole copy would be
        // quadratic in its children), and only as far as the limit.
        const long n = std::min(EntryCitations(e), left);
        out.Append(PartialEntry(e, n));
        left -= n;
    }
    return excerpt;
}
