// The project dialog's long lists, timed in the window (see list_bench.h).

#include "list_bench.h"

#include "../bench_measure.h"

#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/app.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

wxString FreshFolder()
{
    const wxString dir = wxFileName::CreateTempFileName("kivlists");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    return dir;
}

wxString TextName(int i)
{
    return wxString::Format("text%05d.txt", i);
}

// Notes when the project dialog is about to show, with its rows, and
// cancels it there (before this hook, every box is answered at once).
class CatchProjectDialog : public wxModalDialogHook {
public:
    CatchProjectDialog() { Register(); }
    ~CatchProjectDialog() override { Unregister(); }
    Clock::time_point shown;
    long rows = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* project = dynamic_cast<KivProjectDialog*>(dialog);
        if (!project)
            return wxID_NONE;
        shown = Clock::now();
        rows = project->m_filesList->GetItemCount();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void Click(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.ProcessWindowEvent(click);
}

}  // namespace

ListTimes ZipOpenTimes(MyFrame& frame, int rows)
{
    const wxString dir = FreshFolder();
    const wxString zip = dir + "/texts.zip";
    {
        wxFFileOutputStream file(zip);
        wxZipOutputStream out(file);
        for (int i = 0; i < rows; ++i) {
            out.PutNextEntry(TextName(i));
            out.Write("words of a text\n", 16);
        }
    }
    ListTimes times;
    CatchProjectDialog caught;
    const Clock::time_point start = Clock::now();
    frame.OpenKivProject(zip, "UTF8");
    times.seconds = std::chrono::duration<double>(caught.shown - start).count();
    times.parts = {times.seconds};
    times.rows = caught.rows;
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return times;
}

ListTimes FolderAddTimes(MyFrame& frame, int rows)
{
    const wxString dir = FreshFolder();
    for (int i = 0; i < rows; ++i)
        wxFFileOutputStream(dir + "/" + TextName(i)).Write("\xEF\xBB\xBFwords\n", 9);  // marked UTF-8
    auto* dialog = new KivProjectDialog(&frame, wxID_ANY, "Project");
    dialog->SetDefault(true);
    dialog->Show();
    wxTheApp->Yield(true);
    ListTimes times;
    Clock::time_point start = Clock::now();
    dialog->m_dirTree->SetPath(dir);
    wxTheApp->Yield(true);
    times.parts.push_back(SecondsSince(start));
    start = Clock::now();
    Click(*dialog, ID_PD_SELECT_ALL);
    times.parts.push_back(SecondsSince(start));
    start = Clock::now();
    Click(*dialog, ID_PD_ADD_FILES);
    wxTheApp->Yield(true);
    times.parts.push_back(SecondsSince(start));
    for (double part : times.parts)
        times.seconds += part;
    times.rows = dialog->m_filesList->GetItemCount();
    dialog->Destroy();
    wxTheApp->Yield(true);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return times;
}

bool MeasureList(const std::string& name, const std::function<ListTimes(int rows)>& run, const std::vector<int>& sizes)
{
    if (!sizes.empty()) {
        for (int rows : sizes) {
            const ListTimes t = run(rows);
            std::printf("%s %d rows: %.2f s", name.c_str(), rows, t.seconds);
            if (t.parts.size() > 1) {
                std::printf(" (");
                for (size_t i = 0; i < t.parts.size(); ++i)
                    std::printf("%s%.2f", i ? " + " : "", t.parts[i]);
                std::printf(")");
            }
            std::printf(", %ld listed\n", t.rows);
            std::fflush(stdout);
            if (t.rows != rows)
                return false;
        }
        return true;
    }
    const int small = 2000, large = 20000;
    const ListTimes few = run(small);
    const ListTimes many = run(large);
    PrintLine(name, large, many.seconds, few.seconds * large / small, ResidentMemoryMB());
    if (few.rows != small || many.rows != large)
        std::fprintf(stderr, "%s: %ld and %ld rows listed of %d and %d\n", name.c_str(), few.rows, many.rows, small,
                     large);
    return few.rows == small && many.rows == large;
}
