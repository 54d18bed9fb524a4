#include "app/myframe_core.h"
#include "project/project_file.h"

void MyFrameCore::ClearData()
{
    ClearProjectRecord(m_project);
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
