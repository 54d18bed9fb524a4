#include "concordance/result_documents.h"

#include <wx/xml/xml.h>

namespace resultdoc {

wxXmlDocument* NewDocument(const wxString& root)
{
    auto* doc = new wxXmlDocument();
    doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, root));
    return doc;
}

void Replace(wxXmlDocument*& slot, const wxString& root)
{
    delete slot;
    slot = NewDocument(root);
}

ChildAppender::ChildAppender(wxXmlNode* parent) : m_parent(parent), m_last(parent->GetChildren())
{
    while (m_last && m_last->GetNext())
        m_last = m_last->GetNext();
}

wxXmlNode* ChildAppender::Append(wxXmlNode* child)
{
    m_parent->InsertChildAfter(child, m_last);
    m_last = child;
    return child;
}

wxXmlNode* ChildAppender::AppendText(const wxString& name, const wxString& text)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    // A text node's name is never read or written: left empty, it costs no
    // allocation (a document may hold millions of these).
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    return Append(element);
}

wxXmlNode* ChildAppender::AppendWord(long frequency, const wxString& heading)
{
    auto* word = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
    word->AddAttribute("f", wxString::Format("%ld", frequency));
    word->AddAttribute("w", heading);
    return Append(word);
}

}  // namespace resultdoc
