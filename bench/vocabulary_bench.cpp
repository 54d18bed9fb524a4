// The whole vocabulary build over the corpus as a project of one item:
// words counted in the word tree, census on, vocabulary arrays made.

#include "bench.h"

#include "app/myframe_core.h"

#include <memory>

namespace {

TARVELO_BENCH("vocabulary", [](const std::string& path) {
    Kiv5AppCore app;
    CoreHost host;
    auto frame = std::make_unique<MyFrameCore>(app, host);
    project& p = frame->m_project;
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.capitaloption = true;
    p.referoption = false;
    p.begin = "<";
    p.end = ">";
    p.commentsOn = true;
    p.begincomment = "((";
    p.endcomment = "))";
    p.eol = "/";
    p.endhyphen = "-";
    p.urllist.Add(wxString::FromUTF8(path.c_str()));
    p.enc.Add("UTF8");
    p.urlcount = 1;
    if (!frame->GetVocabulary(p))
        return 0LL;
    return static_cast<long long>(p.wordcount) + p.vocabcount;
});

}  // namespace
