// End-to-end script cases: every folder of tests/scripts/ is copied to a
// scratch folder and its script.kvx run as Tools > Run runs it; the message
// boxes (and `exit`) are recorded and compared in order with messages.txt,
// every file under expected/ with the file the run wrote at the same place,
// and every path listed in absent.txt must not exist afterwards.
//
// In messages.txt a line ending in "*" matches any message beginning with
// the text before it; "<exit>" stands for the script's `exit`.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

namespace {

const wxString kCases = wxString(TARVELO_SOURCE_DIR) + "/tests/scripts";

using scripttest::Dialogs;

std::vector<std::string> ListCases()
{
    std::vector<std::string> names;
    wxDir dir(kCases);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = dir.GetNext(&name))
        names.push_back(name.utf8_string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files under `root` as paths relative to it.
void ListFiles(const wxString& root, const wxString& relative, wxArrayString& out)
{
    wxDir dir(root + "/" + relative);
    wxString name;
    const wxString prefix = relative.empty() ? wxString() : relative + "/";
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        out.push_back(prefix + name);
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        ListFiles(root, prefix + name, out);
}

void CopyCase(const wxString& from, const wxString& to)
{
    wxArrayString files;
    ListFiles(from, "", files);
    for (const wxString& file : files) {
        if (file.StartsWith("expected/") || file == "messages.txt" || file == "absent.txt")
            continue;
        wxFileName target(to + "/" + file);
        wxFileName::Mkdir(target.GetPath(), 0777, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(wxCopyFile(from + "/" + file, target.GetFullPath()));
    }
}

std::vector<wxString> Lines(const wxString& path)
{
    std::vector<wxString> lines;
    wxTextFile file;
    if (wxFileName::FileExists(path) && file.Open(path, wxConvUTF8))
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            lines.push_back(file[i]);
    return lines;
}

bool Matches(const wxString& expected, const wxString& actual)
{
    if (expected.EndsWith("*"))
        return actual.StartsWith(expected.Left(expected.length() - 1));
    return expected == actual;
}

class ScriptCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptCase, RunsAsExpected)
{
    const wxString source = kCases + "/" + wxString::FromUTF8(GetParam());
    const wxString work = testenv::MakeTempDir(wxString::FromUTF8(GetParam()));
    CopyCase(source, work);

    MyFrame& frame = *wxGetApp().m_mainFrame;
    Dialogs dialogs;
    frame.m_scriptExitHook = [&dialogs] { dialogs.messages.push_back("<exit>"); };
    frame.RunScriptFile(work + "/script.kvx");
    frame.m_scriptExitHook = nullptr;

    const std::vector<wxString> expected = Lines(source + "/messages.txt");
    for (size_t i = 0; i < std::max(expected.size(), dialogs.messages.size()); ++i) {
        const wxString want = i < expected.size() ? expected[i] : wxString("(none)");
        const wxString got = i < dialogs.messages.size() ? dialogs.messages[i] : wxString("(none)");
        EXPECT_TRUE(Matches(want, got)) << "message " << i + 1 << ": expected \"" << want.utf8_string()
                                        << "\", got \"" << got.utf8_string() << "\"";
    }
    wxArrayString files;
    if (wxFileName::DirExists(source + "/expected"))
        ListFiles(source + "/expected", "", files);
    for (const wxString& file : files) {
        const wxString written = work + "/" + file;
        ASSERT_TRUE(wxFileName::FileExists(written)) << file.utf8_string() << " was not written";
        EXPECT_EQ(testenv::ReadFile(written), testenv::ReadFile(source + "/expected/" + file))
            << file.utf8_string();
    }
    for (const wxString& path : Lines(source + "/absent.txt"))
        EXPECT_FALSE(wxFileName::Exists(work + "/" + path)) << path.utf8_string() << " exists";
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCase, ::testing::ValuesIn(ListCases()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
