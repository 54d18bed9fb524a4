// The project dialog's long lists, timed in the window (see list_bench.h).

#include "list_bench.h"

#include "../bench_measure.h"

#include "../bench_project.h"

#include "app/ui/myframe.h"
#include "output/ui/text_view_dialog.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "vocabulary/ui/keywords_dialog.h"

#include <wx/app.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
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

// The temporary file serves only to get an unused name; it is deleted and a folder made under the
// same name. The caller removes the folder when done.
wxString FreshFolder()
{
    const wxString dir = wxFileName::CreateTempFileName("kivlists");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    return dir;
}

// Padded to five digits so that names sort in number order: 12 gives text00012.txt.
wxString TextName(int i)
{
    return wxString::Format("text%05d.txt", i);
}

// Notes when the project dialog is about to show, with its rows, and
// cancels it there (before this hook, every box is answered at once).
class CatchProjectDialog : public wxModalDialogHook {
public:
    // The hook registered last is asked first, so this one sees the project dialog before the hook
    // that answers every box. It works only while the object lives.
    CatchProjectDialog() { Register(); }
    ~CatchProjectDialog() override { Unregister(); }
    Clock::time_point shown;
    long rows = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* project = dynamic_cast<KivProjectDialog*>(dialog);
        // wxID_NONE means no decision: other dialogs pass on to the remaining hooks.
        if (!project)
            return wxID_NONE;
        // The clock is read before the rows are counted, so the counting stays out of the time.
        shown = Clock::now();
        rows = project->m_filesList->GetItemCount();
        // Any value but wxID_NONE keeps the dialog from showing and becomes the result of its
        // ShowModal.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The event is handled before ProcessWindowEvent returns, so a caller can time the handler without
// running the event loop.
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
    // The inner block closes the zip stream and then the file, which writes the zip's directory at
    // the end; the archive must be complete before it is opened below.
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
    // Must exist before OpenKivProject runs, since the end time and the row count both come from
    // its hook.
    CatchProjectDialog caught;
    const Clock::time_point start = Clock::now();
    frame.OpenKivProject(zip, "UTF8");
    times.seconds = std::chrono::duration<double>(caught.shown - start).count();
    times.parts = {times.seconds};
    times.rows = caught.rows;
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return times;
}

// Three parts are timed in turn: showing the folder, selecting its files and adding them to the
// project. The total is their sum, so the set-up between them is left out.
ListTimes FolderAddTimes(MyFrame& frame, int rows)
{
    const wxString dir = FreshFolder();
    for (int i = 0; i < rows; ++i)
        wxFFileOutputStream(dir + "/" + TextName(i)).Write("\xEF\xBB\xBFwords\n", 9);  // marked UTF-8
    auto* dialog = new KivProjectDialog(&frame, wxID_ANY, "Project");
    dialog->SetDefault(true);
    dialog->Show();
    // Runs the events left by the first showing, so that they are not charged to the first part.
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
    // Destroy can put off deleting a top-level window, so pending events are run before the folder
    // goes and the next measurement starts.
    dialog->Destroy();
    wxTheApp->Yield(true);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return times;
}

// Replaces the frame's vocabulary with made-up words, then times three steps in the keywords
// dialog: taking the whole vocabulary, removing by frequency and adding by frequency. The rows
// still selected after the last step are the result.
ListTimes KeywordsTimes(MyFrame& frame, int rows)
{
    project& p = frame.m_project;
    p.vocabWords.clear();
    p.vocabFreqs.clear();
    p.vocabRequired.clear();
    p.vocabWords.Alloc(rows);
    for (int i = 0; i < rows; ++i) {
        p.vocabWords.Add(wxString::Format("w%07d", i));
        // Frequencies alternate 1, 2, 1, 2, so the filter for 1 set below matches every other
        // word: 3 of 5 rows, or 500 of 1000.
        p.vocabFreqs.Add(1 + i % 2);
        p.vocabRequired.Add(0);
    }
    auto* dialog = new KeyWordsRequiredDialog(&frame);
    dialog->Show();
    wxTheApp->Yield(true);
    ListTimes times;
    // The yield is inside the timed span, so redrawing and other events a step leaves behind count
    // towards it.
    auto timed = [&](const std::function<void()>& step) {
        const Clock::time_point start = Clock::now();
        step();
        wxTheApp->Yield(true);
        times.parts.push_back(SecondsSince(start));
    };
    timed([&] {
        Click(*dialog, ID_KWD_VOCAB_ALL);
        Click(*dialog, ID_KWD_SELECTION);
    });
    // Ticking all is preparation for the next step; its events are run here, outside the timed
    // parts.
    Click(*dialog, ID_KWD_TICKED_ALL);
    wxTheApp->Yield(true);
    // ChangeValue sets the text without sending a text event, so no handler runs before the timed
    // click.
    dialog->m_freqEqualText->ChangeValue("1");
    timed([&] {
        static_cast<wxRadioButton*>(dialog->FindWindow(ID_KWD_REMOVE_RADIO))->SetValue(true);
        Click(*dialog, ID_KWD_FREQ_EQUAL_DO);
    });
    timed([&] {
        dialog->m_addRadio->SetValue(true);
        Click(*dialog, ID_KWD_FREQ_EQUAL_DO);
    });
    for (double part : times.parts)
        times.seconds += part;
    times.rows = static_cast<long>(dialog->m_keywordList->GetSelectedCount());
    Click(*dialog, wxID_CANCEL);
    dialog->Destroy();
    wxTheApp->Yield(true);
    return times;
}

ListTimes TextListTimes(MyFrame& frame, int rows)
{
    // The first text is longer than a small page, the others are never read:
    // the list, not the page's layout, is what grows.
    const wxString dir = FreshFolder();
    const wxString first = dir + "/" + TextName(0);
    {
        // Writes 2000 lines of 30 bytes, 60000 in all, against the page limit of 20000 set below.
        wxFFileOutputStream out(first);
        for (int i = 0; i < 2000; ++i)
            out.Write("in the beginning was the word\n", 30);
    }
    project& p = frame.m_project;
    // Describe appends its item, so what an earlier measurement left must go first.
    p.urllist.clear();
    p.enc.clear();
    BenchProject::Describe(p, first.utf8_string(), BenchProject::Options{});
    // Starts at 1 because Describe has already added the first text. These names have no file
    // behind them.
    for (int i = 1; i < rows; ++i) {
        p.urllist.Add(dir + "/" + TextName(i));
        p.enc.Add("UTF8");
    }
    p.urlcount = rows;
    ListTimes times;
    if (!frame.Create_code_tablesKPM(p))
        return times;
    // The frame is shared with the other measurements, so its limit is kept and put back at the
    // end.
    const long pageLimit = frame.m_textViewPageLimit;
    frame.m_textViewPageLimit = 20000;
    auto* dialog = new TextViewDialog(&frame);
    dialog->Show();
    wxTheApp->Yield(true);
    const Clock::time_point start = Clock::now();
    Click(*dialog, ID_TV_TEXT_VIEW);
    wxTheApp->Yield(true);
    times.seconds = SecondsSince(start);
    times.parts = {times.seconds};
    // Each text listed by its number, or counted on the list's last line.
    wxStringTokenizer lines(dialog->m_viewText->GetValue(), "\n");
    // A line whose text before the colon is a number counts as one row. Otherwise its third word
    // is read as a number, so 40 there adds 40 rows; with fewer than three words the conversion
    // fails and nothing is added.
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken().Trim(false);
        unsigned long more = 0;
        if (line.BeforeFirst(':').IsNumber())
            ++times.rows;
        else if (line.AfterFirst(' ').AfterFirst(' ').BeforeFirst(' ').ToULong(&more))
            times.rows += static_cast<long>(more);
    }
    dialog->Destroy();
    wxTheApp->Yield(true);
    frame.m_textViewPageLimit = pageLimit;
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return times;
}

// With sizes given, prints the time and parts of each and stops at the first whose listed rows
// differ from those asked for. Without them, compares a small run with a large one.
bool MeasureList(const std::string& name, const std::function<ListTimes(int rows)>& run, const std::vector<int>& sizes,
                 int small, int large)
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
    const ListTimes few = run(small);
    const ListTimes many = run(large);
    // The baseline is the small run scaled up in proportion, so a ratio of 1 means time grows in
    // step with the rows. With 0.1 s for 1000 rows and 2 s for 10000, the baseline is 1 s and the
    // ratio 2.00. Rows stand in for megabytes, so the speeds are rows per second.
    PrintLine(name, large, many.seconds, few.seconds * large / small, ResidentMemoryMB());
    if (few.rows != small || many.rows != large)
        std::fprintf(stderr, "%s: %ld and %ld rows listed of %d and %d\n", name.c_str(), few.rows, many.rows, small,
                     large);
    return few.rows == small && many.rows == large;
}
