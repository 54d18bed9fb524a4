// Long lists in the project dialog: a zip of many members, a folder of many
// files and a page of many links each reach the files list in one addition,
// and "All" and "None" select a folder's files without a pass over the list
// per row. Counted, not timed: the passes over every row that each way
// makes, with the rows it gives.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/local_http_server.h"
#include "support/test_env.h"
#include "ui/analysis_fixture.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

wxArrayString Numbered(const wxString& prefix, int count, const wxString& suffix)
{
    wxArrayString names;
    for (int i = 0; i < count; ++i)
        names.Add(wxString::Format("%s%05d%s", prefix, i, suffix));
    return names;
}

// The folder list of the dialog in place of its own: the same list box,
// which counts the times it is asked for its selected rows (the toolkit
// asks that over every row after each row it selects or deselects).
class CountingListBox : public wxListBox {
public:
    explicit CountingListBox(wxWindow* parent)
        : wxListBox(parent, ID_PD_DIR_FILES, wxDefaultPosition, wxSize(-1, 80), 0, nullptr, wxLB_EXTENDED)
    {
    }
    int GetSelections(wxArrayInt& rows) const override
    {
        ++selectionScans;
        return wxListBox::GetSelections(rows);
    }
    mutable int selectionScans = 0;
};

CountingListBox* CountFolderList(KivProjectDialog& d)
{
    wxListBox* own = d.m_dirFilesList;
    auto* counting = new CountingListBox(own->GetParent());
    own->GetContainingSizer()->Replace(own, counting);
    own->Destroy();
    d.m_dirFilesList = counting;
    d.Layout();
    return counting;
}

// The passes an addition made over the rows of the files list.
struct Passes {
    long listedSets = 0;
    long columnFits = 0;
};
Passes PassesSince(const KivProjectDialog& d, const KivProjectDialog::RowPasses& before)
{
    return {d.m_filesListPasses.listedSets - before.listedSets, d.m_filesListPasses.columnFits - before.columnFits};
}

}  // namespace

// File > Open of a zip of 2,000 texts: the dialog offers them all, in the
// archive's order, after one look at the listed rows and one fit of the
// columns (sizing the shown dialog may fit them again, but not per row).
TEST(ProjectLists, AZipsMembersAreListedInOneAddition)
{
    const int members = 2000;
    const wxString zip = testenv::MakeTempDir("many_members") + "/many.zip";
    const wxArrayString names = Numbered("part", members, ".txt");
    {
        wxFFileOutputStream file(zip);
        wxZipOutputStream out(file);
        for (const wxString& name : names) {
            out.PutNextEntry(name);
            out.Write("words\n", 6);
        }
    }
    Responder responder;
    wxArrayString rows, encodings;
    KivProjectDialog::RowPasses passes;
    responder.onProject = [&](KivProjectDialog& d) {
        passes = d.m_filesListPasses;
        rows = Column(d.m_filesList, 0);
        encodings = Column(d.m_filesList, 1);
        Click(d, wxID_CANCEL);
    };
    EXPECT_TRUE(Frame().OpenKivProject(zip, "CP1252"));
    ASSERT_EQ(rows.size(), size_t(members));
    for (int i : {0, 1, members / 2, members - 1})
        EXPECT_EQ(rows[i], zip + "#zip:" + names[i]);
    EXPECT_EQ(encodings, wxArrayString(members, wxString("CP1252")));
    EXPECT_EQ(passes.listedSets, 1);
    EXPECT_LT(passes.columnFits, 10);  // the addition's, the made and sized dialog's
}

// A folder of 2,000 files: "All" and "None" ask the list for no pass per row,
// every row is selected (the list scrolled to its last, as before) or none;
// "Add" lists them all in one addition, and adds none of them twice.
TEST(ProjectLists, AllNoneAndAddTakeAFoldersFilesWithoutAPassPerRow)
{
    const int files = 2000;
    const wxString folder = testenv::MakeTempDir("many_files");
    const wxArrayString names = Numbered("file", files, ".txt");
    for (const wxString& name : names)
        testenv::WriteFile(folder + "/" + name, "\xEF\xBB\xBFtext");
    auto* d = new KivProjectDialog(&Frame(), wxID_ANY, "Test");
    d->SetDefault(true);
    CountingListBox* list = CountFolderList(*d);
    d->Show();
    d->m_dirTree->SetPath(folder);
    wxTheApp->Yield(true);
    ASSERT_EQ(list->GetCount(), unsigned(files));
    Responder responder;
    int scans = list->selectionScans;
    Click(*d, ID_PD_SELECT_ALL);
    EXPECT_LE(list->selectionScans - scans, 1);
    for (int row : {0, files / 2, files - 1})
        EXPECT_TRUE(list->IsSelected(row)) << row;
    // The last row shown (the rows above it fill the list's height).
    for (int i = 0; i < 100 && list->GetTopItem() + list->GetCountPerPage() < files - 1; ++i)
        uitest::Pump(20);
    EXPECT_GE(list->GetTopItem() + list->GetCountPerPage(), files - 1) << "the last row is not shown";

    scans = list->selectionScans;
    Click(*d, ID_PD_SELECT_NONE);
    EXPECT_LE(list->selectionScans - scans, 1);
    wxArrayInt selected;
    EXPECT_EQ(list->GetSelections(selected), 0);

    Click(*d, ID_PD_SELECT_ALL);
    const KivProjectDialog::RowPasses before = d->m_filesListPasses;
    Click(*d, ID_PD_ADD_FILES);
    const Passes passes = PassesSince(*d, before);
    EXPECT_EQ(passes.listedSets, 1);
    EXPECT_EQ(passes.columnFits, 1);
    Click(*d, ID_PD_ADD_FILES);  // nothing twice
    const wxArrayString rows = Column(d->m_filesList, 0);
    ASSERT_EQ(rows.size(), size_t(files));
    for (int i : {0, 1, files / 2, files - 1})
        EXPECT_EQ(rows[i], folder + "/" + names[i]);
    EXPECT_EQ(Column(d->m_filesList, 1), wxArrayString(files, wxString("UTF8")));
    EXPECT_TRUE(responder.messages.empty());
    d->Destroy();
}

// A page with 1,200 links of its site: the start page and the first 1,000
// links in one addition, a link already listed not twice, and the message.
TEST(ProjectLists, TheSpidersLinksAreListedInOneAddition)
{
    const int links = 1200;
    std::string page;
    for (int i = 0; i < links; ++i)
        page += "<a href=\"p" + std::to_string(i) + ".html\">" + std::to_string(i) + "</a>\n";
    LocalHttpServer server;
    server.Route("/site/index.html", {200, "", page});
    server.Start();
    auto* d = new KivProjectDialog(&Frame(), wxID_ANY, "Test");
    d->SetDefault(true);
    d->filesencAppendToList(server.Url("/site/p5.html"), "UTF8");
    Responder responder;
    responder.typed = server.Url("/site/index.html");
    wxTheApp->Yield(true);  // the fits of the dialog's first sizing
    const KivProjectDialog::RowPasses before = d->m_filesListPasses;
    Click(*d, ID_PD_SPIDER);
    const Passes passes = PassesSince(*d, before);
    EXPECT_EQ(passes.listedSets, 1);
    EXPECT_EQ(passes.columnFits, 1);
    EXPECT_EQ(responder.messages,
              std::vector<wxString>{"The page links to 1200 pages of its site; the first 1000 are added."});
    const wxArrayString rows = Column(d->m_filesList, 0);
    ASSERT_EQ(rows.size(), 1001u);  // p5 was listed: the start page and 999 more
    EXPECT_EQ(rows[0], server.Url("/site/p5.html"));
    EXPECT_EQ(rows[1], server.Url("/site/index.html"));
    EXPECT_EQ(rows[2], server.Url("/site/p0.html"));
    EXPECT_EQ(rows[6], server.Url("/site/p4.html"));
    EXPECT_EQ(rows[7], server.Url("/site/p6.html"));
    EXPECT_EQ(rows[1000], server.Url("/site/p999.html"));
    d->Destroy();
}
