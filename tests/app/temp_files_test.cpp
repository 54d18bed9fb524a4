#include "app/kiv5_core.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace {

TEST(TempFiles, PrivateFolderHoldsEveryNameAndGoesAtExit)
{
    Kiv5AppCore app;
    app.MakeTempPaths();
    wxString dir = app.TempDir();
    ASSERT_FALSE(dir.empty());
    struct stat st {};
    ASSERT_EQ(stat(dir.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_TRUE(wxFileName::FileExists(app.m_tempPath0));
    EXPECT_TRUE(wxFileName(app.m_tempPath0).GetFullName().StartsWith("0kiv"));
    EXPECT_TRUE(app.m_tempPath1.EndsWith(".htm"));
    EXPECT_TRUE(app.m_tempPath4.EndsWith(".htm"));
    EXPECT_FALSE(app.m_tempPath5.Contains("."));
    EXPECT_FALSE(wxFileName::FileExists(app.m_tempPath5));  // a name only
    for (const wxString* p : {&app.m_tempPath0, &app.m_tempPath3, &app.m_tempPath8})
        EXPECT_EQ(wxFileName(*p).GetPath(), dir);

    wxString a = app.CreateTempFileWithExtension("12x", "htm");
    wxString b = app.CreateTempFileWithExtension("13x", ".htm");
    wxString c = app.CreateTempFileWithExtension("", "");
    EXPECT_TRUE(a.EndsWith(".htm"));
    EXPECT_TRUE(b.EndsWith(".htm"));
    EXPECT_FALSE(b.EndsWith("..htm"));
    EXPECT_TRUE(wxFileName(a).GetFullName().StartsWith("12x"));
    for (const wxString& p : {a, b, c}) {
        EXPECT_TRUE(wxFileName::FileExists(p)) << p;
        EXPECT_EQ(wxFileName::GetSize(p), 0u);
    }
    EXPECT_NE(a, b);

    app.RemoveTempFiles();
    EXPECT_FALSE(wxFileName::DirExists(dir));
    EXPECT_FALSE(wxFileName::FileExists(a));
}

}  // namespace
