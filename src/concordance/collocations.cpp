// Collocations: the position file of every running vocabulary word (pass 1),
// the pairs of node words and the words within a window around them with
// their frequencies (pass 2), and the collocations document.

#include "app/myframe_core.h"
#include "concordance/collocation_file.h"
#include "concordance/pair_counter.h"
#include "concordance/result_documents.h"
#include "scanner/symbol_types.h"
#include "vocabulary/decimal_text.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxWindow = 1000;

// The words of the lookup table with their values, found through one
// open-addressing table of hashes: a running word costs a hash over its
// letters and, nearly always, one comparison.
class WordValues {
public:
    explicit WordValues(size_t words)
    {
        while ((size_t{1} << m_bits) < 2 * words)
            ++m_bits;
        m_slots.assign(size_t{1} << m_bits, Slot{0, -1});
    }
    // The first value given for a word stays.
    void Insert(std::wstring word, long value)
    {
        const uint64_t h = Hash(word);
        for (size_t i = Home(h);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[i];
            if (slot.entry < 0) {
                slot = {static_cast<uint32_t>(h), static_cast<int32_t>(m_words.size())};
                m_words.push_back(std::move(word));
                m_values.push_back(value);
                return;
            }
            if (slot.check == static_cast<uint32_t>(h) && m_words[static_cast<size_t>(slot.entry)] == word)
                return;
        }
    }
    // -1 for a word not in the table.
    long Find(std::wstring_view word) const
    {
        const uint64_t h = Hash(word);
        for (size_t i = Home(h);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.entry < 0)
                return -1;
            if (slot.check == static_cast<uint32_t>(h) && m_words[static_cast<size_t>(slot.entry)] == word)
                return m_values[static_cast<size_t>(slot.entry)];
        }
    }

private:
    struct Slot {
        uint32_t check;  // the low half of the word's hash
        int32_t entry;   // -1 for a free slot
    };
    static uint64_t Hash(std::wstring_view word)
    {
        uint64_t h = 0xCBF29CE484222325ULL;
        for (const wchar_t c : word)
            h = (h ^ static_cast<uint32_t>(c)) * 0x100000001B3ULL;
        return h * 0x9E3779B97F4A7C15ULL;
    }
    size_t Home(uint64_t h) const { return static_cast<size_t>(h >> (64 - m_bits)); }

    std::vector<Slot> m_slots;
    std::vector<std::wstring> m_words;
    std::vector<long> m_values;
    int m_bits = 4;
};

}  // namespace

void MyFrameCore::Add_item(const MySet& item)
{
    MyElements.push_back(item);
}

void MyFrameCore::MakeCollocationsFile(project& proj, const wxString& path, long& recordCount)
{
    proj.firstOccurrence.clear();
    proj.lastOccurrence.clear();
    proj.previousOccurrence.clear();
    recordCount = 0;
    ReadingNotesScope notes(m_kpm);
    if (proj.vocabcount < 1 || proj.vocabWords.empty()) {
        m_host->Message(_("'find collocations', needs a vocabulary"));
        return;
    }
    const size_t vocabulary = proj.vocabWords.size();
    proj.firstOccurrence.assign(vocabulary, -1);
    proj.lastOccurrence.assign(vocabulary, -1);
    proj.previousOccurrence.assign(vocabulary, -1);
    CollocationFileWriter out;
    if (!out.Open(path)) {
        m_host->Message(path + _(" not opened"));
        return;
    }
    wxArrayLong indices = proj.vocabIndex;
    StoreTable(proj.vocabWords, indices, 3);
    // Each table word with the value the table's search gives it: a running
    // word is then found by hashing it once.
    WordValues table(m_lookupTableWords.size());
    for (const wxString& w : m_lookupTableWords) {
        long value = -1;
        if (LookupTable(w, 3, &value))
            table.Insert(w.ToStdWstring(), value);
    }
    if (!Create_code_tablesKPM(proj) || !KPMload()) {
        out.Finish(vocabulary);
        return;
    }
    m_inComment = false;
    const int items = static_cast<int>(proj.urllist.size());
    m_host->SetProgressText(wxString());
    m_host->SetProgressRange(items);
    m_host->SetProgressValue(0);
    wxString word, key;
    for (int k = 0; k < items; ++k) {
        m_host->Yield();
        m_host->SetProgressText(wxString::Format("File %d/%d %3.2f%%", k + 1, items, 100.0 * (k + 1) / items));
        m_host->SetProgressValue(k);
        if (YieldAndCheckStop())
            break;
        const wxString location = ResolveLocation(proj.urllist[k]);
        const wxString encoding = static_cast<size_t>(k) < proj.enc.size() ? proj.enc[k] : wxString();
        const bool loaded = KPMload();
        if (!loaded || m_kpm.KPMopen(location, k, encoding)) {
            // A web item that is no text is told with the command's notes.
            if (!loaded || !m_kpm.OpenFailureNoted())
                m_kpm.Note(ReadingNotes::Kind::Unopened, location, _(" cannot be opened, trying the next file"));
            continue;
        }
        codetype = 1;
        m_kpm.KPMlinein();
        long type = 0;
        while (!YieldAndCheckStop()) {
            kivGetWord(word, type, key, false);
            if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
                break;
            if (word.empty())
                continue;
            const long i = table.Find(std::wstring_view(word.wc_str(), word.length()));
            if (i < 0 || static_cast<size_t>(i) >= vocabulary)
                continue;
            const long p = out.Count();
            long previous = p;
            if (proj.firstOccurrence[i] == -1) {
                proj.firstOccurrence[i] = proj.lastOccurrence[i] = proj.previousOccurrence[i] = p;
            } else {
                proj.previousOccurrence[i] = proj.lastOccurrence[i];
                proj.lastOccurrence[i] = p;
                previous = proj.previousOccurrence[i];
            }
            out.Append(static_cast<int32_t>(i), static_cast<int32_t>(previous));
        }
        m_kpm.KPMclose();
    }
    m_host->SetProgressText(wxString());
    if (YieldAndCheckStop())
        m_host->SetResultText(_("Stopping..."));
    recordCount = out.Count();
    if (!out.Finish(vocabulary))
        m_host->Message(path + _(" could not be written completely."));
}

namespace {

// The node words of a pass: a flag per vocabulary index.
std::vector<char> NodeFlags(const wxArrayLong& nodeIndices, const wxArrayLong& firstOccurrence)
{
    const size_t vocabulary = firstOccurrence.size();
    std::vector<char> flags(vocabulary, 0);
    for (long node : nodeIndices)
        if (node >= 0 && static_cast<size_t>(node) < vocabulary && firstOccurrence[node] >= 0)
            flags[node] = 1;
    return flags;
}

}  // namespace

namespace {

// The pairs of a window as wide on both sides, counted once per two
// positions under the lower index, as the nodes' pairs ordered by key:
// {a, b} stands for (a, b) and (b, a), {a, a} for (a, a) met from either
// side, so twice.
std::vector<PairCounter::Pair> MirroredPairs(std::vector<PairCounter::Pair> once, const std::vector<char>& isNode)
{
    std::vector<PairCounter::Pair> pairs;
    pairs.reserve(once.size() * 2);
    for (const PairCounter::Pair& p : once) {
        const uint64_t a = p.key >> 32;
        const uint64_t b = p.key & 0xFFFFFFFFu;
        if (a == b) {
            if (isNode[a])
                pairs.push_back({p.key, 2 * p.count});
            continue;
        }
        if (isNode[a])
            pairs.push_back(p);
        if (isNode[b])
            pairs.push_back({b << 32 | a, p.count});
    }
    std::vector<PairCounter::Pair>().swap(once);
    std::sort(pairs.begin(), pairs.end(),
              [](const PairCounter::Pair& x, const PairCounter::Pair& y) { return x.key < y.key; });
    return pairs;
}

}  // namespace

// One forward sweep over the running words with a ring of the last
// `before + after + 1` indices counts every pair of a node word and a word
// within the window around it (the node's own position left out). False when
// stopped.
bool MyFrameCore::CountCollocationPairs(CollocationIndexStream& file, int before, int after,
                                        const std::vector<char>& isNode, long gaugeRange, PairCounter& pairs)
{
    const long total = file.Count();
    const long width = static_cast<long>(before) + after + 1;
    // A power of two at least the window wide: a position's place is a mask.
    size_t ringSize = 1;
    while (ringSize < static_cast<size_t>(width))
        ringSize <<= 1;
    const size_t mask = ringSize - 1;
    std::vector<int32_t> ring(ringSize, -1);
    const size_t vocabulary = isNode.size();
    // About the same work between two looks at the window, whatever the width.
    const long yieldEvery = std::max(1L, 32768 / width);
    const long progressEvery = std::max(yieldEvery, total / 200);
    // A look at the window at word o (counted from 0), the progress every
    // progressEvery words; false when stopped.
    long nextProgress = 0;
    auto look = [&](long o) {
        m_host->Yield();
        if (o >= nextProgress || m_stopRequested) {
            nextProgress = o + progressEvery;
            wxString text = wxString::Format("word %ld/%ld %3.2f%%", o + 1, total, 100.0 * (o + 1) / total);
            if (m_stopRequested)
                text += _(" stopping...");
            m_host->SetProgressText(text);
            m_host->SetProgressValue(static_cast<int>(static_cast<double>(o + 1) / total * gaugeRange));
        }
        return !YieldAndCheckStop();
    };
    // A window as wide on both sides holds b near a whenever it holds a near
    // b: each two positions are counted once, as a pair of the lower index
    // with the higher (see MirroredPairs), which halves the counting.
    const bool mirrored = before == after;
    long untilYield = 0;
    long loaded = 0;
    for (long o = 0; o < total; ++o) {
        if (--untilYield < 0) {
            untilYield = yieldEvery - 1;
            if (!look(o))
                return false;
        }
        const long last = std::min(o + after, total - 1);
        for (; loaded <= last; ++loaded)
            ring[static_cast<size_t>(loaded) & mask] = file.Next();
        const int32_t node = ring[static_cast<size_t>(o) & mask];
        if (node < 0 || static_cast<size_t>(node) >= vocabulary)
            continue;
        if (mirrored) {
            for (long q = o + 1; q <= last; ++q) {
                const int32_t c = ring[static_cast<size_t>(q) & mask];
                if (c >= 0 && static_cast<size_t>(c) < vocabulary && (isNode[node] || isNode[c]))
                    pairs.Add(static_cast<uint32_t>(std::min(node, c)), static_cast<uint32_t>(std::max(node, c)));
            }
            continue;
        }
        if (!isNode[node])
            continue;
        for (long q = std::max(0L, o - before); q <= last; ++q) {
            const int32_t c = ring[static_cast<size_t>(q) & mask];
            if (q != o && c >= 0 && static_cast<size_t>(c) < vocabulary)
                pairs.Add(static_cast<uint32_t>(node), static_cast<uint32_t>(c));
        }
    }
    return true;
}

void MyFrameCore::FindCollocations(project& proj, const wxString& path, long recordCount, int before, int after,
                                   const wxArrayString& nodeWords, const wxArrayLong& nodeIndices)
{
    m_collocNodeIndices.clear();
    m_collocCollocateIndices.clear();
    m_collocPairFrequencies.clear();
    if (YieldAndCheckStop())
        return;
    CollocationIndexStream file;
    if (!file.Open(path, recordCount)) {
        m_host->Message(path + _(" not opened"));
        return;
    }
    before = std::clamp(before, 0, kMaxWindow);
    after = std::clamp(after, 0, kMaxWindow);
    MyElements.clear();
    if (YieldAndCheckStop())
        return;
    m_host->SetProgressText(wxString());
    const long n = static_cast<long>(nodeWords.size());
    m_host->SetProgressRange(static_cast<int>(n));
    m_host->SetProgressValue(0);
    PairCounter counter;
    const std::vector<char> isNode = NodeFlags(nodeIndices, proj.firstOccurrence);
    const bool counted = CountCollocationPairs(file, before, after, isNode, n, counter);
    if (counted && file.Failed()) {
        // The file could not be read to its end: no pairs rather than some.
        m_host->Message(path + _(" not opened"));
        return;
    }
    std::vector<PairCounter::Pair> pairs = counted ? counter.TakeSorted() : std::vector<PairCounter::Pair>();
    if (counted && before == after)
        pairs = MirroredPairs(std::move(pairs), isNode);
    // Where each node's pairs begin in the sorted list.
    const size_t vocabulary = proj.firstOccurrence.size();
    std::vector<size_t> first(counted ? vocabulary + 1 : 0, 0);
    for (const PairCounter::Pair& p : pairs)
        ++first[static_cast<size_t>(p.key >> 32) + 1];
    for (size_t i = 1; i < first.size(); ++i)
        first[i] += first[i - 1];
    auto listed = [&](long l) {
        const long node = static_cast<size_t>(l) < nodeIndices.size() ? nodeIndices[l] : -1;
        return node >= 0 && static_cast<size_t>(node) < vocabulary ? node : -1;
    };
    size_t rows = 0;
    for (long l = 0; counted && l < n; ++l)
        if (const long node = listed(l); node >= 0)
            rows += first[node + 1] - first[node];
    m_collocNodeIndices.reserve(rows);
    m_collocCollocateIndices.reserve(rows);
    m_collocPairFrequencies.reserve(rows);
    // The pairs node by node in the order of the node list.
    for (long l = 0; counted && l < n; ++l) {
        if (l % 100 == 0)
            m_host->Yield();
        if (YieldAndCheckStop())
            break;
        const long node = listed(l);
        if (node < 0)
            continue;
        for (size_t k = first[node]; k < first[node + 1]; ++k) {
            m_collocNodeIndices.Add(node);
            m_collocCollocateIndices.Add(static_cast<long>(pairs[k].key & 0xFFFFFFFFu));
            m_collocPairFrequencies.Add(static_cast<long>(pairs[k].count));
        }
    }
    std::vector<PairCounter::Pair>().swap(pairs);
    m_host->SetProgressText(wxString());
    m_host->SetProgressValue(0);
    m_host->HideProgress();
    if (m_collocPairFrequencies.size() >= 2)
        shellSortNodes(m_collocNodeIndices, m_collocCollocateIndices, m_collocPairFrequencies);
}

void MyFrameCore::shellSortNodes(wxArrayLong& nodes, wxArrayLong& collocates, wxArrayLong& frequencies)
{
    struct Pair {
        long node, collocate, frequency;
    };
    const size_t n = std::min({nodes.size(), collocates.size(), frequencies.size()});
    std::vector<Pair> pairs(n);
    for (size_t i = 0; i < n; ++i)
        pairs[i] = {nodes[i], collocates[i], frequencies[i]};
    // `a` ranks after `b`: a lower frequency, or the same and a higher node.
    auto after = [](const Pair& a, const Pair& b) {
        return a.frequency < b.frequency || (a.frequency == b.frequency && a.node > b.node);
    };
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
        for (size_t i = gap; i < n; ++i) {
            // A long sort lets Stop through; a stopped pass keeps no order.
            if ((i & 0x3FFF) == 0 && YieldAndCheckStop())
                return;
            const Pair moving = pairs[i];
            size_t j = i;
            while (j >= gap && after(pairs[j - gap], moving)) {
                pairs[j] = pairs[j - gap];
                j -= gap;
            }
            pairs[j] = moving;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        nodes[i] = pairs[i].node;
        collocates[i] = pairs[i].collocate;
        frequencies[i] = pairs[i].frequency;
    }
}

wxString MyFrameCore::CollocationsSummary(int results) const
{
    wxString text = wxString::Format("%d ", results) + _("results");
    if (results > 500)
        text += ", " + _("consider increasing the 'Lowest ") + _("Pair Frequency") + "' " + _("value") + "?";
    return text;
}

int MyFrameCore::ShowCollocates(int lowestPairFrequency)
{
    const long n = static_cast<long>(m_collocPairFrequencies.size());
    ReleaseDocument(m_collocationsDoc);
    m_host->Yield();
    m_host->SetResultText(m_stopRequested ? _("stopping") + "..."
                                          : wxString::Format("Selecting results from %ld entries", n));
    m_host->Yield();
    int results = 0;
    // Only the condensed style makes a document; any other style leaves none.
    if (m_presentationStyle == 0) {
        m_collocationsDoc = resultdoc::NewDocument(resultdoc::kCollocationsCondensed);
        resultdoc::ChildAppender rows(m_collocationsDoc->GetRoot());
        const project& p = m_project;
        auto word = [&](long i) { return i >= 0 && static_cast<size_t>(i) < p.vocabWords.size() ? p.vocabWords[i] : wxString(); };
        auto freq = [&](long i) { return i >= 0 && static_cast<size_t>(i) < p.vocabFreqs.size() ? p.vocabFreqs[i] : 0L; };
        // The field names made once, not converted again for every row.
        const wxString names[] = {"vocabfreqnode", "vocabwordnode", "vocabfreqcollocate", "vocabwordcollocate",
                                  "pairfreq"};
        long g = 0;
        for (long i = n - 1; i >= 0; --i) {
            ++g;
            if (g % 1000 == 0)
                m_host->SetResultText(wxString::Format("Selecting results from %ld entries :- %ld/%ld %3.2f%%", n, g,
                                                       n, 100.0 * g / n));
            const long frequency = m_collocPairFrequencies[i];
            if (frequency >= lowestPairFrequency) {
                const long node = m_collocNodeIndices[i];
                const long collocate = m_collocCollocateIndices[i];
                resultdoc::ChildAppender row(rows.Append(new wxXmlNode(wxXML_ELEMENT_NODE, "row")));
                row.AppendText(names[0], DecimalText(freq(node)));
                row.AppendText(names[1], word(node));
                row.AppendText(names[2], DecimalText(freq(collocate)));
                row.AppendText(names[3], word(collocate));
                ++results;
                m_host->Yield();
                wxString pair = DecimalText(frequency);
                if (m_stopRequested)
                    pair += _("stopping") + "...";
                row.AppendText(names[4], pair);
            }
            if (YieldAndCheckStop())
                break;
        }
    }
    if (results > 0) {
        m_host->SetResultText(_("Displaying") + wxString::Format(" %d ", results) + _("results") + "...");
        m_host->ShowCollocations();
        m_host->SetResultText(CollocationsSummary(results));
    } else if (m_stopRequested) {
        m_host->SetResultText(_("No Results - Stopped by request"));
    } else {
        m_host->SetResultText(_("No Results - reduce the 'Lowest ") + _("Pair Frequency") + "' " + _("value") + "?");
    }
    return results;
}
