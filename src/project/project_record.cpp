#include "app/myframe_core.h"
#include "project/project_file.h"
#include "project/project_keeper.h"

#include <utility>

void MyFrameCore::ClearData()
{
    ClearProjectRecord(m_project);
}

void MyFrameCore::ReplaceProject(project& replacement) noexcept
{
    swap(m_project, replacement);
    if (m_projectKeeper)
        m_projectKeeper->KeepRecord(replacement);
}

// Every field as a new project starts, except the font encoding and the
// occurrence arrays of the last collocation pass.
void ClearProjectRecord(project& p)
{
    p.title.clear();
    p.date.clear();
    p.time.clear();
    p.os.clear();
    p.urlcount = 0;
    p.urllist.clear();
    p.enc.clear();
    p.totallinecount = 0;
    p.totalline = 0;
    p.wordcount = 0;
    p.vocabcount = 0;
    p.maxwordwidth = 0;
    p.maxdigits = 0;
    p.rcount = 0;
    p.facename.clear();
    p.font = nullptr;
    p.charset = 0;
    p.buildvocabcheck = true;
    p.capitaloption = false;
    p.map.clear();
    p.alphabet.clear();
    p.capital.clear();
    p.smaller.clear();
    p.codings.clear();
    p.hint.clear();
    p.notes.clear();
    p.referoption = true;
    p.begin.clear();
    p.end.clear();
    p.commentsOn = true;
    p.begincomment.clear();
    p.endcomment.clear();
    p.eol.clear();
    p.join.clear();
    p.endhyphen.clear();
    p.sentence.clear();
    p.rmkey.clear();
    p.rmcontext.clear();
    for (int i = 0; i < 256; ++i) {
        p.refInUse[i] = 0;
        p.refMaxLength[i] = 0;
        p.refValue[i].clear();
        p.refMeaning[i].clear();
    }
    p.others.clear();
    p.requiredWords.clear();
    p.requiredFreqs.clear();
    p.requiredIndex.clear();
    p.vocabWords.clear();
    p.vocabFreqs.clear();
    p.vocabIndex.clear();
    p.vocabRequired.clear();
}

void swap(project& a, project& b) noexcept
{
    using std::swap;
    for (auto text :
         {&project::title,      &project::date,      &project::time,    &project::os,        &project::facename,
          &project::map,        &project::alphabet,  &project::capital, &project::smaller,   &project::codings,
          &project::hint,       &project::notes,     &project::begin,   &project::end,       &project::begincomment,
          &project::endcomment, &project::eol,       &project::join,    &project::endhyphen, &project::sentence,
          &project::rmkey,      &project::rmcontext, &project::others})
        (a.*text).swap(b.*text);
    for (auto list : {&project::urllist, &project::enc, &project::requiredWords, &project::vocabWords})
        (a.*list).swap(b.*list);
    for (auto numbers :
         {&project::requiredFreqs, &project::requiredIndex, &project::vocabFreqs, &project::vocabIndex,
          &project::vocabRequired, &project::firstOccurrence, &project::lastOccurrence, &project::previousOccurrence})
        (a.*numbers).swap(b.*numbers);
    for (auto count : {&project::urlcount, &project::totallinecount, &project::totalline, &project::wordcount,
                       &project::vocabcount, &project::maxwordwidth, &project::maxdigits, &project::rcount})
        swap(a.*count, b.*count);
    swap(a.font, b.font);
    swap(a.fontEncoding, b.fontEncoding);
    swap(a.charset, b.charset);
    for (auto flag : {&project::buildvocabcheck, &project::capitaloption, &project::referoption, &project::commentsOn})
        swap(a.*flag, b.*flag);
    swap(a.refInUse, b.refInUse);
    swap(a.refMaxLength, b.refMaxLength);
    for (int i = 0; i < 256; ++i) {
        a.refValue[i].swap(b.refValue[i]);
        a.refMeaning[i].swap(b.refMeaning[i]);
    }
    // The record is the fields exchanged above and nothing else: 23 texts
    // and the 2 x 256 reference texts, 4 lists of texts, 8 of numbers, 8
    // counts, the font, 2 ints and the 2 x 256 reference ints, and the 4
    // flags in three runs, each run taking a string's alignment. Whoever
    // adds a field to `project` adds it to the exchange above, then here.
    static_assert(sizeof(project) == (23 + 2 * 256) * sizeof(wxString) + 4 * sizeof(wxArrayString) +
                                         8 * sizeof(wxArrayLong) + 8 * sizeof(long) + sizeof(wxFont*) +
                                         (2 + 2 * 256) * sizeof(int) + 3 * alignof(wxString),
                  "a field of project that swap(project&) does not exchange");
}
