// The vocabulary builder: every text of the project read once through the
// scanning machine; words counted in the word tree under their collation
// keys; the census counted by the symbol reader on the way.

#include "app/busy_scope.h"
#include "app/myframe_core.h"
#include "scanner/symbol_types.h"
#include "scanner/text_sniff.h"
#include "scanner/word_reader.h"
#include "vocabulary/word_signature.h"

#include <wx/intl.h>

namespace {

void ClearVocabularyArrays(project& p)
{
    for (wxArrayString* a : {&p.requiredWords, &p.vocabWords})
        a->clear();
    for (wxArrayLong* a : {&p.requiredFreqs, &p.requiredIndex, &p.vocabFreqs, &p.vocabIndex, &p.vocabRequired,
                           &p.firstOccurrence, &p.lastOccurrence, &p.previousOccurrence})
        a->clear();
}

}  // namespace

namespace {

// The node of `key` in a vocabulary that takes no more keys, or null.
myNode* FindKeptKey(MyFrameCore& f, const wxString& key)
{
    auto& kept = f.m_keptKeys;
    if (kept.empty()) {
        kept.reserve(f.m_treeNodes.size());
        for (myNode& n : f.m_treeNodes)
            kept.emplace(CodeUnits(n.sortKey), &n);
    }
    const auto it = kept.find(CodeUnits(key));
    return it == kept.end() ? nullptr : it->second;
}

// Counts one word: while the vocabulary has room every new key gets a node;
// after the limit, words already in it are still counted and new ones are
// left out (and the vocabulary is marked truncated). Returns the node the
// word was counted in, null for a word left out.
myNode* CountUnderKey(MyFrameCore& f, const wxString& word, const wxString& key)
{
    if (f.m_treeWordCount < kVocabularyWordLimit) {
        bool created = false;
        myNode* n = wordtree::Count(f.m_treeHead, f.m_treeNil, f.m_treeNodes, word, key, created);
        if (created)
            ++f.m_treeWordCount;
        return n;
    }
    myNode* n = FindKeptKey(f, key);  // another spelling of a known key
    if (n)
        ++n->frequency;
    else
        f.m_vocabularyTruncated = true;
    return n;
}

// Counts the word the word reader read last (its written form in the
// reader's word buffer): a signature met before names its node (or that the
// word is left out) at once; otherwise the key is made and counted, and the
// signature remembered.
void CountReadWord(MyFrameCore& f, wxString& word, wxString& key)
{
    const WordSignature signature = MakeWordSignature(f, f.m_wordSignature);
    if (f.m_signatureIndex.Count(signature))
        return;
    f.m_wordBuffer.CopyTo(word);
    MakeWordKey(f, key);
    f.m_signatureIndex.Insert(signature, CountUnderKey(f, word, key));
}

}  // namespace

void MyFrameCore::WarnAboutItemReading(const wxString& location, const wxString& itemEncoding)
{
    // A web page is read in the encoding it declares when its item names none.
    const wxString& encoding = m_kpm.WebPageEncoding().empty() ? itemEncoding : m_kpm.WebPageEncoding();
    wxString path;
    const FirstBytesCheck check = CheckFirstBytes(LocalPathOf(location, path) ? FirstBytes(path) : "", encoding);
    // Told with the build's other notes, in its one message.
    const auto warn = [&](const wxString& sentence) { m_kpm.Note(ReadingNotes::Kind::Warning, location, sentence); };
    if (check.unknownName)
        warn(wxString::Format(_("The encoding %s of %s is not known to this program: it is read as UTF-8, or as "
                                "ISO8859_1 where its bytes are not UTF-8."),
                              encoding, location));
    if (check.missingConverter)
        warn(wxString::Format(_("The system cannot convert the encoding %s of %s: it is read as UTF-8, or as "
                                "ISO8859_1 where its bytes are not UTF-8."),
                              encoding, location));
    if (!check.text)
        warn(wxString::Format(_("%s does not look like a text in the encoding %s: its first bytes hold NUL bytes or "
                                "are mostly not text. It is read as it is."),
                              location, encoding));
}

void MyFrameCore::CountVocabularyWord(const wxString& word, const wxString& key)
{
    CountUnderKey(*this, word, key);
}

void MyFrameCore::ReadItemVocabulary(project& p, int item, CoreHost& progress)
{
    const long count = p.urlcount;
    const wxString& entry = p.urllist[item];
    progress.SetProgressText(wxString::Format("File %d/%ld  %3.2f%% %s", item + 1, count,
                                              (item + 1) * 100.0 / count, entry));
    progress.SetProgressValue(item);
    m_host->Yield();
    const wxString location = ResolveLocation(entry);
    const wxString encoding = item < static_cast<int>(p.enc.size()) ? p.enc[item] : wxString("UTF8");
    if (m_kpm.KPMopen(location, item, encoding)) {
        // A web address that fails has been reported by the opening itself,
        // a member of a refused archive goes with the build's notes.
        if (!IsWebAddress(location) && !m_kpm.OpenFailureNoted())
            m_kpm.Note(ReadingNotes::Kind::Unopened, location, " cannot be opened, trying the next file");
        return;
    }
    WarnAboutItemReading(location, encoding);
    codetype = 1;
    long type = 46;
    m_kpm.KPMlinein();
    m_host->Yield();
    wxString word, key;
    while (type != CODE_ACTUAL_EOF && type != CODE_FINAL_EOF) {
        m_host->Yield();
        // The key is made only for a word not met before.
        const WordRead read = ReadWordForm(*this, type, true);
        if (read == WordRead::Letters && IsWordFormingType(type) && m_wordBuffer.Size() > 0) {
            ++p.wordcount;
            CountReadWord(*this, word, key);
        }
    }
    m_kpm.KPMclose();
}

// The vocabulary's words become the vocabulary arrays, all of them required.
void MyFrameCore::TakeVocabularyFromTree(project& p)
{
    ClearVocabularyArrays(p);
    // Room for all words at once: the arrays would otherwise copy their
    // strings at every growth.
    const size_t count = m_treeNodes.size();
    for (wxArrayString* a : {&p.vocabWords, &p.requiredWords})
        a->Alloc(count);
    for (wxArrayLong* a : {&p.vocabFreqs, &p.vocabIndex, &p.vocabRequired, &p.requiredFreqs, &p.requiredIndex})
        a->Alloc(count);
    treevocab(m_treeHead->right, p.vocabWords, p.vocabFreqs);
    treeDelete(m_treeHead->right);
    const size_t n = p.vocabWords.size();
    for (size_t i = 0; i < n; ++i) {
        p.requiredWords.Add(p.vocabWords[i]);
        p.vocabRequired.Add(1);
        p.vocabIndex.Add(static_cast<long>(i));
        p.requiredIndex.Add(static_cast<long>(i));
        p.requiredFreqs.Add(p.vocabFreqs[i]);
    }
    p.vocabcount = static_cast<long>(n);
}

bool MyFrameCore::GetVocabulary(project& p, CoreHost* progressHost)
{
    CoreHost& progress = progressHost ? *progressHost : *m_host;
    const BusyScope busy(m_host);
    // A build is never stopped: a stop asked for an analysis (even one set
    // during the build) does not empty the vocabulary.
    ReadToEndScope toEnd(m_kpm);
    ReadingNotesScope notes(m_kpm);
    if (!Create_code_tablesKPM(p))
        return false;
    // Ligatures sort as the letters they stand for.
    if (&p == &m_project)
        LigatureConvert();
    m_wordLineNumber = 0;
    m_wordMaxLineNumber = 0;
    m_readCounts = {};
    p.totallinecount = p.totalline = p.wordcount = p.vocabcount = p.maxwordwidth = p.maxdigits = 0;
    p.urlcount = static_cast<long>(p.urllist.size());
    KPMload();
    m_inComment = false;
    treeinitialize();
    ClearSymbolCensus();
    progress.SetProgressRange(static_cast<int>(p.urlcount));
    for (int item = 0; item < p.urlcount; ++item)
        ReadItemVocabulary(p, item, progress);
    m_signatureIndex.Flush();
    progress.SetProgressText(wxEmptyString);
    progress.HideProgress();
    if (m_vocabularyTruncated)
        m_host->Message(wxString::Format(_("Vocabulary exceeds %ld words - truncated"), kVocabularyWordLimit));
    TakeVocabularyFromTree(p);
    // The build alone sets the project's line counts and widest word.
    p.totalline = m_readCounts.lines;
    p.totallinecount = m_readCounts.contentLines;
    p.maxwordwidth = m_readCounts.widestWord;

    p.refInUse['L'] = 1;
    p.refMaxLength['L'] = static_cast<int>(wxString::Format("%d", m_wordMaxLineNumber).length());
    if (p.maxdigits == 0)
        p.maxdigits = static_cast<long>(wxString::Format("%ld", p.totallinecount).length());
    if (&p == &m_project) {
        m_host->ShowKeyWordsSummary(KeyWordsSummaryText(m_vocabularyTruncated));
        m_host->ShowReferenceCodes(ReferenceLettersInUse());
    }
    return true;
}
