#pragma once
// Loading a page file the program wrote into an HTML window.

#include <wx/string.h>

class wxHtmlWindow;

// Shows the UTF-8 HTML page in the file at `path`. The page is read as HTML
// whatever the system's type database says of its extension (some map
// ".htm" to XHTML, which the window would show as plain text). False when
// the file cannot be read; the window then shows an empty page. `note`
// (HTML) is shown at the top of the page's body and again after the page.
bool LoadPageFile(wxHtmlWindow* html, const wxString& path, const wxString& note = wxString());

// The line above and under a view that shows the first `shown` of `total`
// citations of a larger result (or words of a word list, with `words`).
wxString ExcerptNote(long shown, long total, bool words = false);
