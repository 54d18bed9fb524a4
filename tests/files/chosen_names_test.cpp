// The window-free writers of names the program chooses, met by another
// user's link: the import's "<old>5.kiv", the entries of Copy Examples, the
// work files of the temporary folder. The link is replaced, never followed,
// and nothing is written where it points. (Each way of saving under a
// chosen name, and the user's names, which the kernel follows:
// output_file_safety_test.cpp; the writers that are window code:
// tests/ui/chosen_names_window_test.cpp.)

#include "app/examples_archive.h"
#include "project/kiv4_import.h"
#include "scanner/scanner_harness.h"
#include "support/planted_links.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

using plantedlinks::Aim;
using plantedlinks::PlantLink;
using plantedlinks::Victim;
// Checks the program's file while it stands.
using Check = std::function<void(const wxString& programFile)>;

// The import: "<old>5.kiv" beside the old project, where the other user put
// the link beforehand.
void ImportTarget(const wxString& linkTo, const Check& check)
{
    const wxString old = testenv::MakeTempDir("import") + "/old.kiv";
    testenv::WriteFile(old, "<kiv producedby=\"kiv4.0\">\n<filepath>/a.txt</filepath>\n</kiv>\n");
    const wxString target = Kiv4ImportTarget(old);
    PlantLink(target, linkTo);
    static const wxString noCharsets[256];  // the old project names none
    wxString encoding, error;
    EXPECT_TRUE(ConvertKiv4Project(old, target, noCharsets, encoding, error)) << error;
    check(target);
}

// Copy Examples: the folder the user chose is put aside by the other user
// (who may rename entries in the folder above it) while its first entry is
// put in place, and a link takes its place, to the folder the private file
// is in; the next entries have the names the link would reach.
void ExamplesEntry(const wxString& linkTo, const Check& check)
{
    const wxString dir = testenv::MakeTempDir("examples");
    const wxString archive = dir + "/examples.zip", target = dir + "/projects";
    ASSERT_TRUE(wxFileName::Mkdir(target, 0700));
    const wxString reached = wxFileName(linkTo).GetFullName();
    {
        wxFFileOutputStream file(archive, "wb");
        wxZipOutputStream zip(file);
        for (const wxString& name : {wxString("first.txt"), reached}) {
            zip.PutNextEntry(name);
            zip.Write("an example", 10);
        }
    }
    const plantedlinks::AtCommitOf race("first.txt", [&] { PlantLink(target, wxFileName(linkTo).GetPath()); });
    UnpackReport report;
    EXPECT_EQ(UnpackArchive(archive, target, report), UnpackResult::Done);
    EXPECT_TRUE(race.Taken());
    EXPECT_EQ(report.written, 2);
    EXPECT_TRUE(report.refused.empty() && report.failed.empty());
    check(target + ".aside/" + reached);
}

// Work files: the temporary folder ($TMPDIR) is one in which others may
// rename entries. Once the program has made its folder, the other user puts
// any folder of the program's found there aside and a link in its place, to
// a folder of theirs holding the link at the name of the scanner program's
// copy, which is written next.
void WorkFile(const wxString& linkTo, const Check& check)
{
    const wxString shared = testenv::MakeTempDir("shared_tmp");
    EXPECT_EQ(::chmod(shared.fn_str(), 0777), 0);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    ::setenv("TMPDIR", shared.fn_str(), 1);
    scantest::Harness h;
    h.app.MakeTempPaths();
    const wxString copyName = wxFileName(h.app.m_tempPath0).GetFullName();
    for (const wxString& entry : testenv::EntriesOf(shared)) {
        const wxString decoy = testenv::MakeTempDir("decoy");
        PlantLink(decoy + "/" + copyName, linkTo);
        PlantLink(shared + "/" + entry, decoy);
    }
    EXPECT_TRUE(h.Compile("AB", "ab", "11"));
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_FALSE(h.app.TempDir().StartsWith(shared + "/")) << h.app.TempDir();
    check(h.app.m_tempPath0);
}

// Each writer, with a link to no file and a link to the user's private file
// at its name: the link gives way to the program's file, and what it named
// stays absent or as it was.
TEST(ChosenNames, TheImportCopyExamplesAndWorkFilesReplaceALinkNeverFollowIt)
{
    const struct {
        const char* row;
        std::function<void(const wxString& linkTo, const Check&)> write;
    } writers[] = {
        {"the import's target", ImportTarget},
        {"an entry of Copy Examples", ExamplesEntry},
        {"the scanner program's copy in the temporary folder", WorkFile},
    };
    for (const auto& w : writers)
        for (Aim aim : plantedlinks::kAims) {
            SCOPED_TRACE(wxString(w.row) + ", " + plantedlinks::AimName(aim));
            const Victim victim("victim");
            int checked = 0;
            w.write(plantedlinks::Aimed(victim, aim), [&](const wxString& file) {
                ++checked;
                plantedlinks::ExpectProgramsFile(file);
            });
            EXPECT_EQ(checked, 1);
            victim.ExpectUntouched();
        }
}

}  // namespace
