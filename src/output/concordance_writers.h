#pragma once
// Files of the concordance family (line and KWIC concordances and indexes,
// co-occurrences, condensed collocations): HTML, RTF, plain text and XML.
//
// Each writer takes the result document, the settings, the host (for its
// message box) and the target path, and returns true when the whole file was
// written. It returns false, leaving any existing file at `path` untouched,
// when there is no document (or one without a root), when the root is of
// another kind (after a message), or when the file cannot be written.
// `showFrequencies` puts each word's frequency before its heading.

#include "output/writer_settings.h"

#include <wx/string.h>

class CoreHost;
class wxXmlDocument;

bool DoConcordanceXmlSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                              bool showFrequencies, const wxString& path);
bool DoConcordanceXmlSaveRtf(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                             bool showFrequencies, const wxString& path);
bool DoConcordanceXmlSaveText(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                              bool showFrequencies, const wxString& path);
bool DoConcordanceXmlSaveXml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                             bool showFrequencies, const wxString& path);
