#pragma once
// What a result view shows of a large result. The window's HTML view lays
// out every citation it is given (some hundred bytes of memory per word and
// about a tenth of a millisecond per citation), so a view of a million
// citations would take hours and more memory than the machine has. The view
// shows the first citations; Save, Preview and Print write them all.

#include <memory>

class wxXmlDocument;

// The most citations (or collocation rows) a view shows (the main window's
// m_viewCitationLimit starts at it).
constexpr long kViewCitationLimit = 5000;

// The citations (`theRef` elements of the entries) and rows of a result
// document.
long CountCitations(const wxXmlDocument* doc);

// A copy of the document's first `limit` citations: whole entries while they
// fit, then the first citations of the entry that does not (its heading and
// frequency as they were). Null when the document holds no more than
// `limit` citations: the view then shows the document itself. `total`, when
// given, receives CountCitations(doc).
std::unique_ptr<wxXmlDocument> ViewExcerpt(const wxXmlDocument* doc, long limit, long* total = nullptr);
