#pragma once
// Walking a result document: only element nodes count (a document read from
// a file may hold whitespace between its elements).

#include "app/core_host.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

inline wxXmlNode* FirstElement(const wxXmlNode* parent)
{
    wxXmlNode* node = parent ? parent->GetChildren() : nullptr;
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}

inline wxXmlNode* NextElement(const wxXmlNode* node)
{
    wxXmlNode* next = node ? node->GetNext() : nullptr;
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

inline bool IsElement(const wxXmlNode* node, const char* name)
{
    return node && node->GetName() == name;
}

// The root of a document, or null for no document or a document without one.
inline wxXmlNode* DocumentRoot(const wxXmlDocument* doc)
{
    return doc && doc->IsOk() ? doc->GetRoot() : nullptr;
}

// The roots of the concordance family: line and KWIC concordances and
// indexes (co-occurrences are KWIC concordances), condensed collocations.
inline bool IsConcordanceRoot(const wxString& name)
{
    return name == "LineConcordance" || name == "LineIndex" || name == "KwicConcordance" || name == "KwicIndex" ||
           name == "KwicCollocationsCondensed";
}

// The text of the first child element named `name`, empty when there is none.
inline wxString ChildText(const wxXmlNode* parent, const char* name)
{
    for (wxXmlNode* c = FirstElement(parent); c; c = NextElement(c))
        if (c->GetName() == name)
            return c->GetNodeContent();
    return wxString();
}

// The element after `c` when it is named `name` (`c` then moves onto it);
// null when there is no such element.
inline const wxXmlNode* NextIfNamed(const wxXmlNode*& c, const char* name)
{
    const wxXmlNode* next = NextElement(c);
    if (!IsElement(next, name))
        return nullptr;
    c = next;
    return next;
}

// The root of a concordance-family document, or null: silently for no
// document, after the message `refusal` + the root's name for another kind.
inline const wxXmlNode* ConcordanceRoot(const wxXmlDocument* doc, CoreHost& host, const char* refusal)
{
    const wxXmlNode* root = DocumentRoot(doc);
    if (root && !IsConcordanceRoot(root->GetName())) {
        host.Message(refusal + root->GetName());
        return nullptr;
    }
    return root;
}
