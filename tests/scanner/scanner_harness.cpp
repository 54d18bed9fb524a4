/*
 * Drives the scanner through one frame core so that tests can compare the symbols, lines and words
 * it yields. Compile copies an alphabet and its rules into the frame's project and builds the code
 * tables; the reading methods then run on that same frame. Each reader calls KPMload before it
 * gives the machine its input, so one Compile can serve several reads.
 */
#include "scanner_harness.h"

#include "scanner/symbol_types.h"
#include "support/test_env.h"

namespace scantest {

Rules FullRules()
{
    Rules r;
    r.begin = "<";
    r.end = ">";
    r.begincomment = "((";
    r.endcomment = "))";
    r.eol = "/";
    r.join = "+";
    r.endhyphen = "-";
    return r;
}

bool Harness::Compile(const wxString& capitals, const wxString& smalls, const wxString& codes,
                      const Rules& rules)
{
    project& p = frame.m_project;
    p.capital = capitals;
    p.smaller = smalls;
    p.codings = codes;
    // The two switches have opposite senses: with default Rules, referoption is true and
    // commentsOn is false.
    p.referoption = rules.begin.empty();
    p.begin = rules.begin;
    p.end = rules.end;
    p.commentsOn = !rules.begincomment.empty();
    p.begincomment = rules.begincomment;
    p.endcomment = rules.endcomment;
    p.eol = rules.eol;
    p.join = rules.join;
    p.endhyphen = rules.endhyphen;
    p.capitaloption = rules.capitalsMerged;
    return frame.Create_code_tablesKPM(p);
}

std::vector<Sym> Harness::CutLine(const wxString& line)
{
    std::vector<Sym> out;
    frame.KPMload();
    frame.m_kpm.KPMstringin(line);
    // The bound ends the loop even if no line end or input end is ever reported.
    for (int guard = 0; guard < 100000; ++guard) {
        Sym s{wxString(), 0, 0};
        frame.m_kpm.KPMsymbol(s.text, &s.value, &s.type);
        if (s.type == CODE_ACTUAL_EOL || s.type == CODE_ACTUAL_EOF)
            break;
        out.push_back(s);
    }
    return out;
}

std::vector<wxString> Harness::ReadLines(const wxString& location, const wxString& encoding)
{
    std::vector<wxString> lines;
    frame.KPMload();
    // KPMopen returns true on failure, so an unopened location gives the same empty list as one
    // without lines.
    if (frame.m_kpm.KPMopen(location, 0, encoding))
        return lines;
    while (!frame.m_kpm.KPMlinein())
        lines.push_back(frame.m_kpm.CurrentLine());
    return lines;
}

std::vector<Word> Harness::ReadWords(const wxString& location, bool count, long* endType,
                                     const wxString& encoding)
{
    std::vector<Word> words;
    frame.KPMload();
    long type = 0;
    if (!frame.m_kpm.KPMopen(location, 0, encoding)) {
        frame.codetype = 1;
        frame.m_kpm.KPMlinein();
        for (int guard = 0; guard < 1000000; ++guard) {
            Word w;
            frame.kivGetWord(w.text, type, w.key, count);
            if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
                break;
            // A call may yield a type without text; it adds no word.
            if (!w.text.empty())
                words.push_back(w);
        }
    }
    // After a failed open this is still the initial 0, not an end-of-input type.
    if (endType)
        *endType = type;
    return words;
}

std::vector<wxString> Harness::WordTexts(const wxString& location, bool count)
{
    std::vector<wxString> texts;
    for (const Word& w : ReadWords(location, count))
        texts.push_back(w.text);
    return texts;
}

wxString WriteTemp(const wxString& name, const std::string& bytes)
{
    wxString path = testenv::MakeTempDir("scanner") + "/" + name;
    testenv::WriteFile(path, bytes);
    return path;
}

}  // namespace scantest
