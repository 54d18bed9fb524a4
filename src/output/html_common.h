#pragma once
// Pieces shared by the HTML writers: the head blocks, the style classes, the
// heading of a result word and the reference cell text.

#include "output/writer_settings.h"

#include <wx/string.h>

class wxXmlNode;

namespace html {

extern const char* const kTable;        // the borderless table opening
extern const char* const kColorScheme;  // "<meta name=\"color-scheme\" ...>\n"
extern const char* const kViewport;     // "<meta name=\"viewport\" ...>\n"

// "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=...\">\n"
wxString ContentType(const wxString& charset);
// "  font-family: \"face\", \"Lucida Console\", \"Courier New\", monospace;\n"
wxString FontFamilyLine(const wxString& face);
// A face name for an HTML attribute.
wxString FaceAttribute(const wxString& face);

enum Classes { kFixed = 1, kText = 2, kTextR = 4, kR = 8 };
// "<style>\n", the chosen class rules in their fixed order, "</style>\n".
wxString StyleBlock(int classes, const WriterSettings& s);

// Title of a concordance page by root name; empty for any other root.
wxString ConcordanceTitle(const wxString& root);

// The heading text of a `word`: its `w` ("junk" when missing) escaped, bold
// when the option says so, after its frequency when `showFrequencies`.
// `w` may be given reshaped; pass the attribute when not.
wxString WordHeading(const wxString& w, const wxXmlNode* word, const WriterSettings& s,
                     bool showFrequencies);
// `w` of a word element, "junk" when missing.
wxString WordText(const wxXmlNode* word);

// The reference cell of a citation: the values of `theRef`, each followed by
// "&nbsp;", filled with "&nbsp;" to the widest reference of the run.
wxString PaddedReference(const wxXmlNode* theRef, int maxReferenceWidth);

// The references of an index word: each `theRef`'s values joined by blanks,
// followed by the separator, in a FONT element of the references face.
wxString IndexReferences(const wxXmlNode* word, const WriterSettings& s);

// A left context for a right-aligned cell: a final blank becomes "&nbsp;".
wxString LeftContextCell(const wxString& text);

}  // namespace html
