#pragma once
// The word list document (root `wordlist`) as HTML, RTF, plain text and XML.
//
// `layout` is one of the Layout box's four names as the user interface shows
// them ("Columns Left Aligned", "Columns Right Aligned", "Packed", "One
// Column"); another name gives the frame without a body. `frequencies` puts
// each word's frequency before it. Each writer returns true when the whole
// file was written; false, leaving any file at `path` untouched, for no
// document, a root other than `wordlist`, or a file that cannot be written.

#include "output/writer_settings.h"

#include <wx/string.h>

class wxXmlDocument;

// `forFile`: style classes for a page opened in a browser (Save); false for
// the program's own HTML window, preview and print.
bool DoWordListXmlSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layout,
                           bool frequencies, const wxString& path, bool forFile);
bool DoWordListXmlSaveRtf(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layout,
                          bool frequencies, const wxString& path);
bool DoWordListXmlSaveText(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layout,
                           bool frequencies, const wxString& path);
// Always columns of `word` elements with their frequencies.
bool DoWordListXmlSaveXml(const wxXmlDocument* doc, const WriterSettings& s, const wxString& path);
