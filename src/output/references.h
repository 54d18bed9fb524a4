#pragma once
// Readers of the packed reference string of a citation: a run of items
// "<r><s>S</s><v>VALUE</v></r>", one per symbol of the reference layout, the
// values already escaped.

#include "output/doc_nodes.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxXmlNode;

// Splits a packed reference string into parallel symbol and value lists
// (values still escaped). Text after the last item is ignored.
void unpacknewreferences(const wxString& packed, wxArrayString& symbols, wxArrayString& values);

// The node's values, each followed by "&nbsp;".
void F2(const wxXmlNode* node, wxString& text);
// The node's values joined by one blank.
void F3(const wxXmlNode* node, wxString& text);
// The node's values joined by "&nbsp;".
void F3A(const wxXmlNode* node, wxString& text);
// As F2, and the numbers of the file ("~") and of the line in that file ("#"),
// wherever the layout puts them: a link needs both. A missing item, or a
// value that is no number, leaves its target as it was.
void F4(const wxXmlNode* node, wxString& text, long& file, long& line);

// Reads a decimal number: leading blanks, an optional sign, digits up to the
// first other character. False (target unchanged) without digits or when the
// number does not fit.
bool ReadDecimal(const wxString& text, long& target);

// The text of an element: its first text or CDATA child.
wxString NodeText(const wxXmlNode* node);

// Collocation values of the collocations document: the five texts of a `row` and its pair
// frequency read as a number (0 when it holds none).
struct CollocationRow {
    wxString nodeFreq, nodeWord, collocateFreq, collocateWord, pairFreq;
    long pairFrequency = 0;
};
CollocationRow ReadCollocationRow(const wxXmlNode* row);

// Calls `use` with every `row` of a collocations document whose pair
// frequency reaches `lowestPairFrequency`, in document order.
template <class Use>
void ForEachCollocationRow(const wxXmlNode* root, long lowestPairFrequency, Use use)
{
    for (const wxXmlNode* row = FirstElement(root); row; row = NextElement(row)) {
        if (!IsElement(row, "row"))
            continue;
        const CollocationRow r = ReadCollocationRow(row);
        if (r.pairFrequency >= lowestPairFrequency)
            use(r);
    }
}

