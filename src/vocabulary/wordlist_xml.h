#pragma once
// Building result documents element by element. Appending through the
// toolkit walks the whole child list each time; this keeps the last child so
// that a list of any length is built in linear time.

#include <wx/string.h>
#include <wx/xml/xml.h>

class XmlAppender {
public:
    explicit XmlAppender(wxXmlNode* parent) : m_parent(parent), m_last(parent->GetChildren())
    {
        while (m_last && m_last->GetNext())
            m_last = m_last->GetNext();
    }

    // Appends `child` (a new node without parent) and returns it.
    wxXmlNode* Add(wxXmlNode* child)
    {
        m_parent->InsertChildAfter(child, m_last);
        m_last = child;
        return child;
    }

    // Appends <name>text</name>.
    wxXmlNode* AddText(const wxString& name, const wxString& text)
    {
        wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
        return Add(element);
    }

private:
    wxXmlNode* m_parent;
    wxXmlNode* m_last;
};
