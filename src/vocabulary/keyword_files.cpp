// Word-list files: the keywords dialog's Export and imports, and the stop
// list. Lines are split into words by the project's scanner, words are formed
// as the vocabulary builder forms them and found through a hash index.

#include "app/busy_scope.h"
#include "app/myframe_core.h"
#include "files/output_file.h"
#include "scanner/symbol_types.h"
#include "scanner/text_file_lines.h"
#include "vocabulary/keywords.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Vocabulary words by text: the first index of each text, and for each
// index the next one with the same text (-1 for none).
class VocabularyIndex {
public:
    // The map's keys are views of the array's own strings, not copies, so the array must outlive
    // the index and stay unchanged while it is used. For the words "a", "b", "a" the map holds "a"
    // at 0 and "b" at 1, and the chain leads from 0 to 2, then to -1.
    explicit VocabularyIndex(const wxArrayString& words) : next_(words.size(), -1)
    {
        first_.reserve(words.size());
        std::vector<long> last(words.size(), -1);
        for (size_t i = 0; i < words.size(); ++i) {
            const wchar_t* text = words[i].wc_str();
            auto [it, fresh] = first_.emplace(std::wstring_view(text, words[i].length()), static_cast<long>(i));
            if (!fresh) {
                long k = it->second;
                while (next_[k] >= 0)
                    k = next_[k];
                next_[k] = static_cast<long>(i);
            }
        }
    }
    // First index of `word`, or -1.
    long Find(const wxString& word) const
    {
        // The match is exact, capitals included; any merging of capitals has to be done before the
        // word gets here.
        auto it = first_.find(std::wstring_view(word.wc_str(), word.length()));
        return it == first_.end() ? -1 : it->second;
    }
    // Takes an index got from Find or Next; -1 must not be passed in, as it is not checked.
    long Next(long i) const { return next_[i]; }

private:
    std::unordered_map<std::wstring_view, long> first_;
    std::vector<long> next_;
};

}  // namespace

// Feeds each line to the project's scanner on its own and collects the words it yields, in file
// order and with repeats. It borrows the scanner's state, so it must not run in the middle of
// another reading. `lines` and `words` must be different arrays, since `words` is emptied first.
void MyFrameCore::FormVocabularyWords(const wxArrayString& lines, wxArrayString& words)
{
    words.clear();
    // The vocabulary builder keeps written forms apart unless capitals merge,
    // and never maps letters to the first of their group.
    const bool savedExact = m_exactMatch;
    const bool savedLet = m_letActive;
    m_exactMatch = !m_project.capitaloption;
    m_letActive = false;
    KPMload();
    wxString word;
    long type = 0;
    for (const wxString& line : lines) {
        if (line.empty())
            continue;
        // A comment left open on one line must not swallow the words of the next.
        m_inComment = false;
        // The added line end gives the scanner an end to report, which stops the loop below.
        m_kpm.KPMstringin(line + "\n");
        // This still holds the end code of the line before; without the reset the loop would not
        // run for the second line onward.
        codetype = 0;
        while (codetype != CODE_ACTUAL_EOL && codetype != CODE_ACTUAL_EOF && codetype != CODE_FINAL_EOF) {
            GetWordA(word, type);
            // The call that meets the line's end may bring no word, so both the type and the text
            // are tested.
            if (IsWordFormingType(type) && !word.empty())
                words.Add(word);
        }
    }
    // Both switches belong to the whole program, so later readings would treat letters differently
    // if they were not put back.
    m_exactMatch = savedExact;
    m_letActive = savedLet;
}

// On failure `words` is left empty, and the user has already been told, so callers just return.
bool MyFrameCore::ReadWordListFile(const wxString& path, wxArrayString& words)
{
    words.clear();
    wxArrayString lines;
    if (!ReadTextFileLines(path, lines)) {
        wxLogError(_("Cannot open file '%s'."), path);
        m_host->Message(wxString::Format(_("Cannot open file '%s'."), path));
        return false;
    }
    FormVocabularyWords(lines, words);
    return true;
}

bool MyFrameCore::ImportKeywordFile(const wxString& path, WordListImport how)
{
    const BusyScope busy(m_host);
    wxArrayString words;
    if (!ReadWordListFile(path, words))
        return false;
    project& p = m_project;
    // The old ticks go only after the file has been read, so an unreadable file leaves the
    // selection as it was.
    if (how == WordListImport::Replace)
        keywords::ClearTicks(p);
    const VocabularyIndex index(p.vocabWords);
    for (const wxString& word : words) {
        const long k = index.Find(word);
        // Words the vocabulary lacks are passed over without a message. The second test guards
        // against a tick array shorter than the word array.
        if (k < 0 || static_cast<size_t>(k) >= p.vocabRequired.size())
            continue;
        keywords::Mark(p, static_cast<size_t>(k), how != WordListImport::Remove);
    }
    return true;
}

bool MyFrameCore::ExportKeywordFile(const wxString& path)
{
    OutputFile file(path);
    bool ok = false;
    {
        // The inner block ends the busy state before a failure message is shown.
        const BusyScope busy(m_host);
        const project& p = m_project;
        const size_t n = std::min(p.vocabWords.size(), p.vocabRequired.size());
        for (size_t i = 0; i < n; ++i)
            if (keywords::IsTicked(p.vocabRequired[i]))
                file << p.vocabWords[i] << "\n";
        // The export succeeds only if the file was opened and Commit accepts what was written.
        ok = file.IsOpen() && file.Commit();
    }
    if (!ok) {
        const wxString message = wxString::Format(_("Cannot write file '%s'."), path) + "\n" + file.FailureReason();
        wxLogError("%s", message);
        m_host->Message(message);
    }
    return ok;
}

// Works on the saved selection directly rather than on ticks: the state is set to 0 and the
// required lists are rebuilt at once, with no commit step.
bool MyFrameCore::ApplyStopList(const wxString& path)
{
    const BusyScope busy(m_host);
    wxArrayString words;
    if (!ReadWordListFile(path, words))
        return false;
    project& p = m_project;
    const VocabularyIndex index(p.vocabWords);
    // The chain is followed to its end, so every vocabulary entry with the same text is dropped,
    // not just the first.
    for (const wxString& word : words)
        for (long k = index.Find(word); k >= 0; k = index.Next(k))
            if (static_cast<size_t>(k) < p.vocabRequired.size())
                p.vocabRequired[k] = 0;
    keywords::RebuildRequired(p);
    KeywordsChanged();
    return true;
}

void MyFrameCore::KeywordsChanged()
{
    m_collocationsStale = true;
}
