// Reading the corpus through the scanner: every symbol (the symbol reader)
// and every word with its collation key (the word reader), census on, as a
// vocabulary build reads its texts.

#include "bench.h"

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"

#include <memory>

namespace {

struct ScannerSetup {
    Kiv5AppCore app;
    CoreHost host;
    std::unique_ptr<MyFrameCore> frame;

    explicit ScannerSetup(const std::string& path)
    {
        frame = std::make_unique<MyFrameCore>(app, host);
        project& p = frame->m_project;
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        p.smaller = "abcdefghijklmnopqrstuvwxyz";
        p.codings = wxString('1', 26);
        p.referoption = false;
        p.begin = "<";
        p.end = ">";
        p.commentsOn = true;
        p.begincomment = "((";
        p.endcomment = "))";
        p.eol = "/";
        p.endhyphen = "-";
        frame->Create_code_tablesKPM(p);
        frame->LigatureConvert();
        frame->ClearSymbolCensus();
        frame->KPMload();
        frame->m_kpm.KPMopen(wxString::FromUTF8(path.c_str()), 0, "UTF8");
        frame->codetype = 1;
        frame->m_kpm.KPMlinein();
    }
};

TARVELO_BENCH("symbols", [](const std::string& path) {
    ScannerSetup s(path);
    MyFrameCore& f = *s.frame;
    wxString text;
    long value = 0, type = 0;
    long long symbols = 0;
    for (;;) {
        f.kivGetSymbol(text, &value, &type, true);
        if (type == CODE_ACTUAL_EOL) {
            if (f.m_kpm.KPMlinein())
                break;
            continue;
        }
        if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
            break;
        ++symbols;
    }
    return symbols;
});

TARVELO_BENCH("words", [](const std::string& path) {
    ScannerSetup s(path);
    MyFrameCore& f = *s.frame;
    wxString word, key;
    long type = 0;
    long long words = 0;
    for (;;) {
        f.kivGetWord(word, type, key, true);
        if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
            break;
        words += !word.empty();
    }
    return words;
});

}  // namespace
