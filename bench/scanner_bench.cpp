// Reading the corpus through the scanner: every symbol (the symbol reader)
// and every word with its collation key (the word reader), census on, as a
// vocabulary build reads its texts.

#include "bench.h"
#include "bench_project.h"

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"

#include <memory>

namespace {

struct ScannerSetup : BenchProject {
    explicit ScannerSetup(const std::string& path) : BenchProject(path, {.mergeCapitals = false, .comments = true})
    {
        project& p = frame->m_project;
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
