#pragma once
// Everything the result writers read besides the document. The main window
// core fills it (MyFrameCore::MakeWriterSettings) at the moment of writing;
// tests fill it by hand.

#include "app/font_spec.h"
#include "output/page_setup.h"

#include <wx/string.h>

#include <algorithm>
#include <vector>

struct WriterSettings {
    // Copies of the options made before the analysis ran.
    bool bold = false;            // keys and headings in bold
    long context = 60;            // KWIC context, characters
    wxString runRefSep = ", ";    // reference separator of the RTF writer and the line index text
    wxString sepWordlist = ", ";  // word list separator
    long wordlistWidth = 80;      // word list line width, characters

    // Options in force at the moment of writing.
    bool citRefs = true;          // citations and references shown
    wxString refSep = ", ";       // reference separator of the pages and the KWIC index text

    // Kept by the engines and the Collocations page.
    int maxReferenceWidth = 0;    // widest reference of the run, characters
    int lowestPairFrequency = 4;  // collocation rows below it are left out

    // Project and fonts.
    FontSpec projectFont;         // face and point size of the texts
    FontSpec referencesFont;      // face of the references
    int charset = 0;              // Windows charset number of the project font
    long maxWordWidth = 0;        // longest word of the project, characters
    std::vector<long> wordWidths;  // the lengths of the project's words, each once, ascending
    long maxDigits = 0;           // digits of the project's line numbers

    PageTwips page;               // RTF page setup
};

// The width of the widest word of the project that is at most `bound`
// characters long: the longest word when it fits, else the widest of those
// that do (0 when none does), or `bound` when the widths are not known. A
// cell padded to it never widens for a word longer than the bound, which
// overflows its own cell only.
inline long WidestWordWithin(const WriterSettings& s, long bound)
{
    bound = std::max(bound, 0L);
    if (s.maxWordWidth <= bound)
        return std::max(s.maxWordWidth, 0L);
    if (s.wordWidths.empty())
        return bound;
    auto past = std::upper_bound(s.wordWidths.begin(), s.wordWidths.end(), bound);
    return past == s.wordWidths.begin() ? 0 : *(past - 1);
}
