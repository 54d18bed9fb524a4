#pragma once
// The Statistics page as files: the word frequency profile and the project
// statistics (plain text or HTML), the letter frequencies (HTML or
// tab-separated text), and any text file turned into RTF.
//
// Every writer returns true when the whole file was written; false, leaving
// any file at the target untouched, when there is nothing to write or the
// file cannot be written.

#include "output/rtf_frame.h"
#include "output/writer_settings.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class wxXmlDocument;

// `kind` "html" writes the page, anything else the plain lines. False for no
// document or a root other than `statistics`.
bool DoStatisticsProfileSave(const wxXmlDocument* doc, const WriterSettings& s, const wxString& kind,
                             const wxString& path);
bool DoStatisticsProjectSave(const wxXmlDocument* doc, const WriterSettings& s, const wxString& kind,
                             const wxString& path);

// The letter census of the project: the alphabet's entries in order (capital
// and small forms), their frequencies by alphabet position (entry k at index
// k + 1), and the other symbols with theirs.
struct LetterFrequencies {
    wxArrayString capitalEntries, smallEntries;
    std::vector<long> capitalFreqs, smallFreqs;
    wxArrayString otherTexts;
    std::vector<long> otherFreqs;
};

bool DoStatisticsLetterGridSaveHtml2(const LetterFrequencies& letters, const WriterSettings& s,
                                     const wxString& path);
// `kind` must be "text"; any other writes nothing and gives false.
bool DoStatisticsLetterGridSave2(const LetterFrequencies& letters, const wxString& kind, const wxString& path);

// The text file at `textPath` as an RTF document at `rtfPath`, one paragraph
// per line (an empty line an empty paragraph), in `font` of `points` points.
// False when the text file cannot be read (nothing is written then).
bool TextFile2RtfFile(const wxString& rtfPath, const wxString& textPath, const RtfFont& font,
                      const PageTwips& page, int points);
