/*
 * Sets up a one-item project over a corpus file, either on the bench's own main window core or on
 * a project the caller passes in.
 */
#include "bench_project.h"

BenchProject::BenchProject(const std::string& corpusPath, Options options)
    : frame(std::make_unique<MyFrameCore>(app, host))
{
    Describe(frame->m_project, corpusPath, options);
}

void BenchProject::Describe(project& p, const std::string& corpusPath, Options options)
{
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.capitaloption = options.mergeCapitals;
    p.referoption = false;
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    if (options.comments) {
        p.commentsOn = true;
        p.begincomment = "((";
        p.endcomment = "))";
        p.endhyphen = "-";
    }
    // Add appends, so a project that already has items must have both lists cleared first to keep
    // them in step with urlcount.
    p.urllist.Add(wxString::FromUTF8(corpusPath.c_str()));
    p.enc.Add("UTF8");
    p.urlcount = 1;
}
