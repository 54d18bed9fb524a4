#pragma once
// Members of the main window that belong to the word lists and the statistics:
// the two result documents and the page settings the window side copies in at
// the start of a run.

class wxXmlDocument;

// Where a word list or a statistics run takes its words from.
enum class WordSource {
    Filtered,  // the vocabulary of the lines that pass the reference filters
    All,       // the project's whole vocabulary
    KeyWords,  // the required keywords
};

struct WordListState {
    WordListState() = default;
    ~WordListState();
    WordListState(const WordListState&) = delete;
    WordListState& operator=(const WordListState&) = delete;

    // The last word list (root "wordlist") and the last statistics (root
    // "statistics"); null before the first run. Owned: each run replaces the
    // document and frees the previous one.
    wxXmlDocument* m_wordListDoc = nullptr;
    wxXmlDocument* m_statisticsDoc = nullptr;

    // Page settings, set by the window side before a run.
    // Word-order box: 0 ascending and 1 descending alphabetic, 2 increasing and
    // 3 decreasing frequency, 4 increasing and 5 decreasing length.
    int m_wordOrder = 0;
    bool m_wordListAll = true;    // Word List page: "All" (true) or "KeyWords"
    bool m_statisticsAll = true;  // Statistics page: "All" (true) or "KeyWords"

    // Replace a document, freeing the one it held.
    void SetWordListDoc(wxXmlDocument* doc);
    void SetStatisticsDoc(wxXmlDocument* doc);
    // Free both documents (a new project).
    void ReleaseWordListDocuments();
};
