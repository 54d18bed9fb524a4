#pragma once
// The one-line summaries the result views write under a result, and the
// guard that keeps a translated format from reading what it was not given.

#include <wx/string.h>

#include <cstddef>

enum class ResultView { Concordance, Collocations, Cooccurrence };

// What a summary is made of: the page's settings when the view ran and the
// run's counts.
struct ViewSummaryInput {
    ResultView view = ResultView::Concordance;
    bool useKeysTable = false;   // "Use Keys Table" ticked
    bool keyWordsScope = false;  // the Concordance page's "KeyWords" radio
    bool allScope = false;       // the Concordance page's "All" radio
    bool index = false;          // "Index" rather than "Concordance"
    long entries = 0;            // keys-table entries searched
    long keyWordCount = 0;       // the project's required words
    long vocabularyCount = 0;    // the project's vocabulary words
    size_t keyCount = 0;         // keys searched
    int hits = 0;
    wxString keyGroup;
};

// The summary, or false when the key group has none (the label then keeps
// its text). Group names and, except on the Cooccurrence page, the hit nouns
// are translated; no translated text is ever used as a format.
bool ViewSummaryText(const ViewSummaryInput& in, wxString& text);

// The catalog's translation of a printf format, or the format itself when
// the translation's conversions differ from the original's (a faulty
// catalog would otherwise read arguments it was not given).
wxString TranslatedFormat(const wxString& format);
// The choice TranslatedFormat makes between a format and its translation.
wxString SafeFormat(const wxString& format, const wxString& translated);
