#pragma once
// Building the result documents of the concordances, co-occurrences and
// collocations. A root names the kind; `word` elements are the entries and
// their children the citations, each holding one text node of its own name.
// Citation texts are stored already escaped (marked-up text).

#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

namespace resultdoc {

inline const char* const kLineConcordance = "LineConcordance";
inline const char* const kLineIndex = "LineIndex";
inline const char* const kKwicConcordance = "KwicConcordance";
inline const char* const kKwicIndex = "KwicIndex";
inline const char* const kCollocationsCondensed = "KwicCollocationsCondensed";

// A new document whose root element is named `root`.
wxXmlDocument* NewDocument(const wxString& root);

// Replace `*slot` (deleting the old document) by a new document with `root`.
void Replace(wxXmlDocument*& slot, const wxString& root);

// Appends children to one element in constant time (the toolkit's AddChild
// walks the whole child list; an entry may hold a million citations).
class ChildAppender {
public:
    explicit ChildAppender(wxXmlNode* parent);
    wxXmlNode* Append(wxXmlNode* child);
    // A child element `name` holding one text node.
    wxXmlNode* AppendText(const wxString& name, const wxString& text);
    // A `word` entry with the attributes f and w.
    wxXmlNode* AppendWord(long frequency, const wxString& heading);

private:
    wxXmlNode* m_parent;
    wxXmlNode* m_last;
};

}  // namespace resultdoc
