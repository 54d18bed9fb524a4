// Builds the website of a small fixture project for the browser checks:
//   make_site WORKDIR TECHNOLOGY(0 HTML5, 1 NodeJS)
// writes texts under WORKDIR/project whose names a link must carry whole
// ("Genesis (KJV).txt" in two folders, "Jonah's book!*.txt", one with
// spaces, "&", "#", "%" and a letter beyond ASCII), makes a line
// concordance of "cat" and "dog" with file and line references, and writes
// the site into WORKDIR/site. Prints what the checks look for, one per line:
// the site title and the first word.

#include "app/myframe_core.h"
#include "concordance/result_documents.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <cstdio>

namespace {

struct Text {
    const char* name;
    const char* lines;
};

// The first word's first citation is the first line of the first text.
const Text kTexts[] = {
    {"x/Genesis (KJV).txt", "The dog & the cat\nno key here\n\nA cat <sat> on the mat\n"},
    {"y/Genesis (KJV).txt", "first line\na dog ran\nthe cat again\n"},
    {"Jonah's book!*.txt", "Jonah's cat\n"},
    {"a&b #1 100% \xC3\xA9.txt", "one more cat and dog\n"},
};

bool WriteText(const wxString& path, const char* text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(wxString::FromUTF8(text), wxConvUTF8) && file.Close();
}

void SetUpProject(MyFrameCore& frame, const wxString& dir)
{
    project& p = frame.m_project;
    for (const Text& text : kTexts) {
        p.urllist.Add(wxString::FromUTF8(text.name));
        p.enc.Add("UTF8");
    }
    p.urlcount = static_cast<long>(p.urllist.size());
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.begin = "<";
    p.end = ">";
    p.referoption = false;
    frame.m_projectDirectory = dir;
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk() || argc != 3) {
        std::fprintf(stderr, "usage: make_site WORKDIR TECHNOLOGY\n");
        return 2;
    }
    wxTheApp->SetAppName("tarvelo");
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr));
    const wxString work = wxString::FromUTF8(argv[1]);
    const int technology = argv[2][0] == '1' ? 1 : 0;
    const wxString dir = work + "/project", target = work + "/site";
    bool written = wxFileName::Mkdir(target, 0777, wxPATH_MKDIR_FULL);
    for (const Text& text : kTexts)
        written = written && WriteText(dir + "/" + wxString::FromUTF8(text.name), text.lines);
    if (!written) {
        std::fprintf(stderr, "cannot write the fixture project\n");
        return 1;
    }

    Kiv5AppCore app;
    app.MakeTempPaths();
    CoreHost host;
    MyFrameCore frame(app, host);
    SetUpProject(frame, dir);
    if (!frame.Create_code_tablesKPM(frame.m_project))
        return 1;
    frame.gettheoptions();
    frame.m_maxReferenceWidth = 0;
    frame.m_referenceCodes = "~#";
    frame.m_leftContextChars = static_cast<int>(frame.m_optContext / 2);
    frame.m_rightContextChars = static_cast<int>(frame.m_optContext - frame.m_optContext / 2);
    resultdoc::Replace(frame.m_concordanceDoc, resultdoc::kLineConcordance);
    wxArrayString keys;
    keys.Add("cat");
    keys.Add("dog");
    wxArrayLong numbers;
    numbers.Add(0);
    numbers.Add(1);
    int count = 0;
    frame.lineConcordance("Keys", "word", keys, numbers, false, false, count, true);

    const wxString title = "Cats & dogs <small> {site}";
    frame.m_websiteReferenceLayout = "";
    wxString error;
    if (!frame.DoConcordanceXmlSaveHtmlWebSite(frame.m_concordanceDoc, false, target, title, technology, true,
                                               error)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    // The first word and where its first citation points.
    const wxXmlNode* word = frame.m_concordanceDoc->GetRoot()->GetChildren();
    while (word && word->GetName() != "word")
        word = word->GetNext();
    if (!word)
        return 1;
    std::printf("%s\n%s\n", static_cast<const char*>(title.utf8_str()),
                static_cast<const char*>(word->GetAttribute("w").utf8_str()));
    return 0;
}
