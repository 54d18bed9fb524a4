#pragma once
// Everything the result writers read besides the document. The main window
// core fills it (MyFrameCore::MakeWriterSettings) at the moment of writing;
// tests fill it by hand.

#include "app/font_spec.h"
#include "output/page_setup.h"

#include <wx/string.h>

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
    long maxDigits = 0;           // digits of the project's line numbers

    PageTwips page;               // RTF page setup
};
