// The program's messages on a small display (the tests run on a virtual
// screen of 1024 x 768, see tests/CMakeLists.txt): the one message of a
// script's new over many damaged texts and a message of one 90,000-character
// line each lie wholly on the display with OK reachable, and a click on OK
// closes them; short messages keep the toolkit's box. A link of 90,000
// characters the spider found is quoted cut short.
//
// With TARVELO_SCREENSHOTS set to a folder, the boxes are saved there.

#include "analysis_fixture.h"
#include "app/ui/display_area.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/local_http_server.h"
#include "support/test_env.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Lets each message box of the program's own show, checks where it lies
// and closes it as a user does, by a click on its OK button. The toolkit's
// boxes and other dialogs are answered OK without showing.
class OnScreen : public wxModalDialogHook {
public:
    explicit OnScreen(const char* screenshot) : m_screenshot(screenshot) { Register(); }
    ~OnScreen() override { Unregister(); }

    std::vector<wxString> messages;
    int ownBoxes = 0, toolkitBoxes = 0, closedByUser = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box)
            return wxID_OK;
        messages.push_back(box->GetMessage());
        const wxRect display = DisplayWorkArea(&Frame());
        EXPECT_LE(display.width, 1024);
        EXPECT_LE(display.height, 768);
        if (auto* own = dynamic_cast<LongMessageDialog*>(dialog)) {
            ++ownBoxes;
            own->CallAfter([this, own, display] { CheckOwn(*own, display); });
            return wxID_NONE;
        }
        ++toolkitBoxes;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    void CheckOwn(LongMessageDialog& box, const wxRect& display)
    {
        uitest::Pump(300);
        const wxRect rect = box.GetScreenRect();
        EXPECT_TRUE(display.Contains(rect)) << "the box at " << Describe(rect) << " leaves " << Describe(display);
        wxWindow* ok = box.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        const wxRect okRect = ok->GetScreenRect();
        EXPECT_TRUE(rect.Contains(okRect) && display.Contains(okRect)) << "OK at " << Describe(okRect);
        EXPECT_GT(okRect.width, 0);
        // The text is all there, in a field that scrolls, a line of
        // thousands of characters cut short.
        wxArrayString lines = wxSplit(box.GetMessage(), '\n', '\0');
        for (wxString& line : lines)
            if (line.length() > 2000)
                line = line.Left(2000) + wxString::FromUTF8("\u2026");
        EXPECT_EQ(box.m_text->GetValue(), wxJoin(lines, '\n', '\0'));
        uitest::SaveScreenshotIfAsked(m_screenshot);
        uitest::ClickOnScreen(ok);
        for (wxStopWatch clock; box.IsModal() && clock.Time() < 10000;)
            uitest::Pump(20);
        if (box.IsModal()) {
            ADD_FAILURE() << "a click on OK did not close the box";
            box.EndModal(wxID_OK);
        } else {
            ++closedByUser;
        }
    }

    wxString m_screenshot;
};

// A script's new over 72 texts that do not exist, 12 in an encoding the
// program does not know and 12 with a reference left open (references on):
// one message, each kind under its heading with ten texts and its count.
TEST(MessageOnScreen, TheNotesOfAScriptsNewLieOnTheDisplay)
{
    const wxString work = testenv::MakeTempDir("notes_on_screen");
    std::string script = "<kvx>\n<new project=\"many.kiv\" paths=\"none\">";
    for (int i = 1; i <= 72; ++i)
        script += "<filepath>missing/a-text-that-does-not-exist-" + std::to_string(i) + ".txt</filepath>";
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "unknown-encoding-" + std::to_string(i) + ".txt";
        testenv::WriteFile(work + "/" + name, "the words of a text\n");
        script += "<filepath enc=\"X-NOWHERE\">" + name + "</filepath>";
    }
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "open-reference-" + std::to_string(i) + ".txt";
        testenv::WriteFile(work + "/" + name, "if a < b then the lord said so\n");
        script += "<filepath>" + name + "</filepath>";
    }
    script += "<referoption>type1</referoption><begin>&lt;</begin><end>&gt;</end></new>\n</kvx>\n";
    testenv::WriteFile(work + "/script.kvx", script);

    MyFrame& f = Frame();
    OnScreen boxes("notes_on_screen.png");
    f.RunScriptFile(work + "/script.kvx");
    ASSERT_EQ(boxes.messages.size(), 1u);
    const wxString& told = boxes.messages[0];
    for (const char* part :
         {"These texts cannot be opened; they were passed over:\n", "/a-text-that-does-not-exist-10.txt\n",
          "\nand 62 more\n\n", "Problems were met in these texts; each text was read on past them:\n",
          "/open-reference-10.txt: Missing End Reference", "\nand 2 more\n\n",
          "These texts may not read as they should:\n", "unknown-encoding-10.txt is not known"})
        EXPECT_TRUE(told.Contains(part)) << part << "\n" << told;
    EXPECT_TRUE(told.EndsWith("\nand 2 more")) << told;
    EXPECT_EQ(boxes.ownBoxes, 1);
    EXPECT_EQ(boxes.closedByUser, 1);
}

// A message of one line of 90,000 characters (a path, say) wraps in a box
// as wide as the display allows, cut after 2,000 characters. The toolkit's
// own box keeps the short messages: up to twenty short rows, lines of up to
// 120 characters, words of up to 50 (the toolkit does not break a word).
TEST(MessageOnScreen, LongLinesAndTheToolkitsLargestBoxLieOnTheDisplay)
{
    MyFrame& f = Frame();
    {
        OnScreen boxes("long_line_on_screen.png");
        f.Message("/" + wxString('p', 90000) + ".txt");
        EXPECT_EQ(boxes.ownBoxes, 1);
        EXPECT_EQ(boxes.closedByUser, 1);
    }
    // Twenty short rows, and rows as long as the toolkit's box is given.
    wxString rows = "first";
    for (int i = 2; i <= 20; ++i)
        rows << wxString::Format("\nrow %d", i);
    wxString words;
    for (int i = 0; i < 60; ++i)
        words << "x ";
    const wxString wide = wxString('W', 50) + "\n" + words + "\n" + wxString('W', 50) + " " + wxString('W', 50);
    for (const wxString& text : {rows, wide}) {
        ASSERT_TRUE(FitsToolkitMessageBox(text));
        OnScreen boxes("");
        f.Message(text);
        EXPECT_EQ(boxes.ownBoxes, 0);
        EXPECT_EQ(boxes.toolkitBoxes, 1);
    }
    EXPECT_FALSE(FitsToolkitMessageBox(rows + "\nrow 21"));
    EXPECT_FALSE(FitsToolkitMessageBox(words + "x"));
    EXPECT_FALSE(FitsToolkitMessageBox("a " + wxString('W', 51)));
}

// A page that links to an address of 90,000 characters on its site: the
// spider adds it, the vocabulary build cannot fetch it, and its one message
// quotes the address cut to 100 characters with an ellipsis.
TEST(MessageOnScreen, ALongLinkTheSpiderFoundIsQuotedCutShort)
{
    LocalHttpServer server;
    const std::string path = "/site/" + std::string(90000, 'k') + ".html";
    server.Route("/site/index.html",
                 {200, "Content-Type: text/html\r\n", "<p>start</p><a href=\"" + path.substr(6) + "\">far</a>"});
    server.Start();
    const wxString link = wxString::FromUTF8(server.Url(path));
    Responder responder;
    responder.typed = server.Url("/site/index.html");
    responder.onProject = [](KivProjectDialog& d) {
        Click(d, ID_PD_SPIDER);
        Click(d, wxID_OK);
    };
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(menu);
    ASSERT_EQ(Frame().m_project.urllist.size(), 2u);
    EXPECT_EQ(Frame().m_project.urllist[1], link);
    const wxString cut = link.Left(100) + wxString::FromUTF8("\u2026");
    bool quoted = false;
    for (const wxString& message : responder.messages) {
        quoted = quoted || message.StartsWith("Cannot open location " + cut + "\n");
        for (const wxString& line : wxSplit(message, '\n', '\0'))
            EXPECT_LE(line.length(), 300u) << line.Left(200);
    }
    EXPECT_TRUE(quoted);
}

}  // namespace
