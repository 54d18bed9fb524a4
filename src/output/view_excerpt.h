#pragma once
// What a result view shows of a large result. The window's HTML view lays
// out every citation it is given (some hundred bytes of memory per character
// of text and about a tenth of a millisecond per citation), so a view of a
// million citations, or of a few thousand citations of long lines, would take
// hours and more memory than the machine has. The view shows the first
// citations; Save, Preview and Print write them all.

#include <memory>

class wxXmlDocument;

// The most citations (or collocation rows) a view shows (the main window's
// m_viewCitationLimit starts at it).
constexpr long kViewCitationLimit = 5000;

// The most characters of text the citations a view shows may hold (the main
// window's m_viewTextLimit starts at it): some hundred MB and a few seconds
// of layout. A character is one as shown: an entity counts as one, markup
// as none. The first citation is shown whatever its length: it is at most a
// line of the scanning machine.
constexpr long kViewTextLimit = 1000000;

// The most characters the page of the text view (the scanned text or the
// vocabulary with keys) may hold, markup included (the main window's
// m_textViewPageLimit starts at it); defined with the text view.
extern const long kTextViewPageLimit;

// The most texts the text view's list of texts names (the main window's
// m_textViewListLimit starts at it); the others are counted on a last line.
// A text control lays out every line it holds.
constexpr long kTextViewListLimit = 1000;

// The citations (`theRef` elements of the entries) and rows of a result
// document.
long CountCitations(const wxXmlDocument* doc);

// How many citations a view shows of how many.
struct ViewExcerptCounts {
    long shown = 0;
    long total = 0;
};

// A copy of the document's first citations: as many as fit within `limit`
// citations and `textLimit` characters, and always the first; whole entries
// while they fit, then the first citations of the entry that does not (its
// heading and frequency as they were). Null when every citation fits: the
// view then shows the document itself. `counts`, when given, receives the
// citations shown and CountCitations(doc).
std::unique_ptr<wxXmlDocument> ViewExcerpt(const wxXmlDocument* doc, long limit, long textLimit,
                                           ViewExcerptCounts* counts = nullptr);

// The same for a word list document (its four counts, then its `w` words):
// its first words while their text (each word with its frequency) fits
// within `textLimit` characters, and always the first. Null when every word
// fits. `counts` receives the words shown and all the words.
std::unique_ptr<wxXmlDocument> WordListViewExcerpt(const wxXmlDocument* doc, long textLimit,
                                                   ViewExcerptCounts* counts = nullptr);
