/*
 * Builds throwaway projects for the window tests and drives the main window as a user would.
 * Seeded text becomes item files, a template project file is patched to list them, and the window
 * opens it, computes the vocabulary, saves it and opens the saved copy. The input helpers send
 * clicks and keys through the display, so their effect shows only once events are served, which is
 * what Pump does.
 */
#include "analysis_fixture.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>

namespace uitest {

namespace {

void ReplaceBetween(std::string& text, const std::string& open, const std::string& close, const std::string& with)
{
    const size_t a = text.find(open);
    // A missing opening mark leaves a at npos, so this search fails too and the assertion names
    // the mark.
    const size_t b = text.find(close, a);
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << open;
    // Both marks stay: in "<title>Old</title>" the 3 characters from offset 7 are replaced.
    text.replace(a + open.size(), b - a - open.size(), with);
}

}  // namespace

std::string GeneratedText(int lines, unsigned seed)
{
    static const char* const common[] = {"the", "and", "of", "to", "in", "a", "is", "that", "it", "was"};
    static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo", "zi", "pe", "do", "fu"};
    unsigned state = seed * 2654435761u + 12345u;
    auto next = [&]() {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly (the lowest just alternates), so they
        // are dropped before callers take remainders.
        return (state >> 8) & 0xFFFFu;
    };
    std::string text;
    for (int line = 0; line < lines; ++line) {
        // Gives 6 to 11 words a line.
        const int words = 6 + static_cast<int>(next() % 6);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += ' ';
            if (next() % 2 == 0) {
                text += common[next() % 10];
            } else {
                // Two or three syllables, so a word like "kalo" is rare but turns up in long
                // texts.
                const int parts = 2 + static_cast<int>(next() % 2);
                for (int s = 0; s < parts; ++s)
                    text += syllables[next() % 12];
            }
        }
        text += '\n';
    }
    return text;
}

wxString OpenGeneratedProject(MyFrame& frame, const std::vector<std::string>& items, bool mergeCapitals)
{
    const wxString dir = testenv::MakeTempDir("generated");
    std::string urls;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string name = "item" + std::to_string(i + 1) + ".txt";
        testenv::WriteFile(dir + "/" + name, items[i]);
        urls += "<url enc=\"UTF8\">" + name + "</url>\n";
    }
    std::string kiv = testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv"));
    ReplaceBetween(kiv, "<title>", "</title>", "Generated");
    ReplaceBetween(kiv, "<urlcount>", "</urlcount>", std::to_string(items.size()));
    // The mark includes the newline, so the template must have one right after the tag.
    ReplaceBetween(kiv, "<urllist>\n", "</urllist>", urls);
    ReplaceBetween(kiv, "<capital>", "</capital>", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ReplaceBetween(kiv, "<smaller>", "</smaller>", "abcdefghijklmnopqrstuvwxyz");
    ReplaceBetween(kiv, "<codings>", "</codings>", std::string(26, '1'));
    ReplaceBetween(kiv, "<capitaloption>", "</capitaloption>", mergeCapitals ? "merge" : "separate");
    ReplaceBetween(kiv, "<vocabulary>\n", "</vocabulary>", "");
    const wxString draft = dir + "/draft.kiv";
    testenv::WriteFile(draft, kiv);
    // The draft has an empty vocabulary; it must be open before GetVocabulary can fill the project
    // from the texts.
    if (!frame.OpenKivProject(draft, "UTF8"))
        return wxString();
    // The vocabulary of the texts, saved with the project and read back.
    if (!frame.GetVocabulary(frame.m_project))
        return wxString();
    const wxString path = dir + "/generated.kiv";
    if (!frame.Data2XML(frame.m_project, path, 0) || !frame.OpenKivProject(path, "UTF8"))
        return wxString();
    return path;
}

void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    // ProcessEvent runs the handler before returning, unlike a posted event.
    wxGetApp().m_mainFrame->GetEventHandler()->ProcessEvent(event);
}

void Pump(int ms)
{
    wxStopWatch clock;
    // Events are served at least once, even for 0 ms.
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (clock.Time() < ms);
}

bool ScreenshotsAsked()
{
    return std::getenv("TARVELO_SCREENSHOTS") != nullptr;
}

void SaveScreenshotIfAsked(const wxString& name)
{
    if (!ScreenshotsAsked())
        return;
    // Waits only when a picture is wanted, so ordinary runs lose no time.
    Pump(500);
    SaveScreenNowIfAsked(name);
}

void SaveScreenNowIfAsked(const wxString& name)
{
    const char* folder = std::getenv("TARVELO_SCREENSHOTS");
    if (!folder)
        return;
    const wxString command = wxString("import -window root ") + folder + "/" + name;
    EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
}

void ClickOnScreen(wxWindow* control)
{
    wxUIActionSimulator sim;
    const wxSize size = control->GetSize();
    sim.MouseMove(control->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    sim.MouseClick();
}

void TypeInto(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    // The focus change has to be served before the keys are sent.
    Pump(100);
    wxUIActionSimulator().Text(text.utf8_str());
    Pump(200);
}

int Dialogs::Enter(wxDialog* dialog)
{
    ++shown;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        messages.push_back(box->GetMessage());
    // Any result but wxID_NONE keeps the dialog from showing and becomes ShowModal's answer, so no
    // test blocks on it.
    return wxID_CANCEL;
}

}  // namespace uitest
