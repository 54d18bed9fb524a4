#pragma once
// The HTML page of a concordance, index, co-occurrence or collocations
// document: what the result views show and what Preview and Print print.

#include "files/output_file.h"
#include "output/writer_settings.h"

#include <wx/string.h>

class CoreHost;
class wxXmlDocument;

// Writes the page on `out`. `showFrequencies` puts each word's frequency
// before its heading; `scale` is the display zoom; `keyGroup` reshapes the
// KWIC headings ("collocate", "collocateequality", "wordnumber"). False for
// no document (or one without a root) and for a root of another kind (after
// the message "<root> not known"); nothing is written then.
bool DoConcordanceXmlViewSaveHtmlStream(const wxXmlDocument* doc, const WriterSettings& s,
                                        CoreHost& host, bool showFrequencies, TextSink& out,
                                        double scale, const wxString& keyGroup);

// The same page into the file at `path`; false when the page was refused or
// the file could not be written (the target is then untouched).
bool DoConcordanceXmlViewSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                                  bool showFrequencies, const wxString& path, double scale,
                                  const wxString& keyGroup);

// The KWIC heading reshaped by the key group.
wxString KwicHeading(const wxString& w, const wxString& keyGroup);
