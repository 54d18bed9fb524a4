// The filtered vocabulary: the project's texts read again through the
// concordance symbol stream, counting only the words of the lines whose
// references pass the reference filters; and the word lists and statistics
// runs built on it or on the project's own vocabulary.

#include "app/busy_scope.h"
#include "app/myframe_core.h"
#include "scanner/symbol_types.h"
#include "vocabulary/ring_word_letters.h"
#include "vocabulary/statistics.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <unordered_map>

bool MyFrameCore::VocabFiltered(wxArrayString& words, wxArrayLong& freqs, wxArrayLong& indices)
{
    const BusyScope busy(m_host);
    return vocabConcordance(words, freqs, indices);
}

namespace {

// Counts the words of the ring in the word tree. A word read before is counted
// in the node its letters found then; the word and its key are made only for
// letters not met before.
class FilteredWordCounter {
public:
    void CountWordAt(MyFrameCore& f, long& pos)
    {
        m_letters.Read(f, pos);
        const auto known = m_nodes.find(m_letters.Record());
        if (known != m_nodes.end()) {
            if (known->second)  // null for a word without text, never counted
                ++known->second->frequency;
            return;
        }
        m_letters.Word(m_word);
        myNode* node = nullptr;
        if (!m_word.empty()) {
            m_letters.Key(f, m_key);
            node = f.treeinsert(m_word, m_key, f.m_treeHead);
        }
        m_nodes.emplace(m_letters.Record(), node);
    }

private:
    RingWordLetters m_letters;
    std::unordered_map<std::u32string, myNode*> m_nodes;
    wxString m_word;
    wxString m_key;
};

}  // namespace

bool MyFrameCore::vocabConcordance(wxArrayString& words, wxArrayLong& freqs, wxArrayLong& indices)
{
    words.clear();
    freqs.clear();
    indices.clear();
    if (m_project.urllist.empty())
        return true;

    const BusyScope busy(m_host);
    m_letActive = m_optLet && !m_exactMatch;
    treeinitialize();
    bool stopped = false;
    ReadingNotesScope notes(m_kpm);
    if (BeginSymbolScan()) {
        long pos = m_ringStart;
        FilteredWordCounter counter;
        for (;;) {
            const long type = RingType(pos);
            if (IsWordFormingType(type)) {
                counter.CountWordAt(*this, pos);
                if (YieldAndCheckStop()) {
                    stopped = true;
                    break;
                }
            } else if (type == CODE_FINAL_EOF) {
                break;
            } else {
                ConsumeSymbol(pos);
            }
        }
    }
    EndSymbolScan();
    // The stream itself may end early on a stop request.
    stopped = stopped || m_stopRequested;

    treevocab(m_treeHead->right, words, freqs);
    treeDelete(m_treeHead->right);
    indices.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        indices.Add(static_cast<long>(i));
    return !stopped;
}

long MyFrameCore::MakeWordList(bool invert)
{
    // The whole vocabulary and the keywords are listed from the project's
    // own arrays, never copied.
    const WordSource source = WordListSource();
    wxArrayString words;
    wxArrayLong freqs;
    wxArrayLong indices;
    const wxArrayString* w = &words;
    const wxArrayLong* f = &freqs;
    const wxArrayLong* x = &indices;
    if (source == WordSource::Filtered) {
        if (!VocabFiltered(words, freqs, indices))
            return -1;
    } else {
        const bool all = source == WordSource::All;
        w = all ? &m_project.vocabWords : &m_project.requiredWords;
        f = all ? &m_project.vocabFreqs : &m_project.requiredFreqs;
        x = all ? &m_project.vocabIndex : &m_project.requiredIndex;
    }
    if (invert) {
        wxArrayString inverted;
        wxArrayLong invertedFreqs;
        MakeInvertedArray(*w, *f, inverted, invertedFreqs);
        words.swap(inverted);
        freqs.swap(invertedFreqs);
        indices.clear();
        for (size_t i = 0; i < words.size(); ++i)
            indices.Add(static_cast<long>(i));
        w = &words;
        f = &freqs;
        x = &indices;
    }
    DoWordList(*w, *f, *x);
    return static_cast<long>(std::min({w->size(), f->size(), x->size()}));
}

long MyFrameCore::MakeStatistics()
{
    const WordSource source = StatisticsSource();
    if (source != WordSource::Filtered) {
        const wxArrayLong& freqs = source == WordSource::All ? m_project.vocabFreqs : m_project.requiredFreqs;
        DoStatistics(freqs);
        return static_cast<long>(freqs.size());
    }
    wxArrayString words;
    wxArrayLong freqs;
    wxArrayLong indices;
    if (!VocabFiltered(words, freqs, indices))
        return -1;
    DoStatistics(freqs);
    return static_cast<long>(freqs.size());
}
