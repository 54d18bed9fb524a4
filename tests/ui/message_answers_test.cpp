// What the program's message boxes answer when a person ends them. A short
// message shows in the toolkit's own box, one naming a long path in the
// program's; both give the caller the same answer for each style the
// program asks with, and each way of ending the box: Return, Escape, a
// request to close (the close box) and a real click on each of its buttons.

#include "analysis_fixture.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "box_ending.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <string>
#include <vector>

namespace {

using uitest::Ending;

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The toolkit's box (wxWidgets 3.2 on GTK 3.24, measured on it) answers
// Escape and a request to close with Cancel, whether or not it has a
// Cancel button: a dismissed question is never a Yes. It shows no image
// for any wxICON_* style.
constexpr int kStayedOpen = -1;
constexpr bool kToolkitShowsImages = false;

struct Case {
    const char* name;
    long style;
    std::vector<std::pair<Ending, int>> answers;
};

const Case kCases[] = {
    {"a message",
     wxOK | wxCENTRE,
     {{Ending::Return, wxOK}, {Ending::Escape, wxCANCEL}, {Ending::CloseRequest, wxCANCEL}, {Ending::ClickOk, wxOK}}},
    {"an error",
     wxOK | wxICON_ERROR | wxCENTRE,
     {{Ending::Return, wxOK}, {Ending::Escape, wxCANCEL}, {Ending::CloseRequest, wxCANCEL}, {Ending::ClickOk, wxOK}}},
    {"a question",
     wxYES_NO,
     {{Ending::Return, wxYES},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickYes, wxYES},
      {Ending::ClickNo, wxNO}}},
    {"a question with its icon",
     wxYES_NO | wxICON_QUESTION,
     {{Ending::Return, wxYES},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickYes, wxYES},
      {Ending::ClickNo, wxNO}}},
    {"a question whose default is No",
     wxYES_NO | wxNO_DEFAULT,
     {{Ending::Return, wxNO},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickYes, wxYES},
      {Ending::ClickNo, wxNO}}},
    {"a question with Cancel",
     wxYES_NO | wxCANCEL,
     {{Ending::Return, wxYES},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickYes, wxYES},
      {Ending::ClickNo, wxNO},
      {Ending::ClickCancel, wxCANCEL}}},
    {"OK or Cancel",
     wxOK | wxCANCEL,
     {{Ending::Return, wxOK},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickOk, wxOK},
      {Ending::ClickCancel, wxCANCEL}}},
    {"OK or Cancel, Cancel the default",
     wxOK | wxCANCEL | wxCANCEL_DEFAULT,
     {{Ending::Return, wxCANCEL},
      {Ending::Escape, wxCANCEL},
      {Ending::CloseRequest, wxCANCEL},
      {Ending::ClickOk, wxOK},
      {Ending::ClickCancel, wxCANCEL}}},
};

// Lets each message box show and ends it as `ending` says.
class Person : public wxModalDialogHook {
public:
    Person() { Register(); }
    ~Person() override { Unregister(); }

    Ending ending = Ending::Return;
    int boxes = 0, ownBoxes = 0;
    uitest::BoxEnder ender;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<wxMessageDialogBase*>(dialog))
            return wxID_CANCEL;
        ++boxes;
        ownBoxes += dynamic_cast<LongMessageDialog*>(dialog) != nullptr;
        ender.Start(dialog, ending);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { ender.Stop(); }
};

std::string Answer(int answer)
{
    switch (answer) {
    case wxYES: return "Yes";
    case wxNO: return "No";
    case wxOK: return "OK";
    case wxCANCEL: return "Cancel";
    case kStayedOpen: return "the box stayed open";
    }
    return "answer " + std::to_string(answer);
}

// Every case of the table through the box that shows `text`.
void AnswerEveryCase(const wxString& text, bool ownBox)
{
    ASSERT_EQ(FitsToolkitMessageBox(text), !ownBox);
    Person person;
    for (const Case& c : kCases) {
        for (const auto& [ending, expected] : c.answers) {
            SCOPED_TRACE(std::string(c.name) + ", " + uitest::NameOf(ending));
            person.ending = ending;
            const int boxes = person.boxes, ownBoxes = person.ownBoxes;
            int answer = ShowMessageBox(text, "Message", c.style, &Frame());
            ASSERT_EQ(person.boxes, boxes + 1);
            ASSERT_EQ(person.ownBoxes, ownBoxes + (ownBox ? 1 : 0));
            EXPECT_TRUE(person.ender.acted);
            EXPECT_TRUE(person.ender.failure.empty()) << person.ender.failure;
            if (person.ender.stayedOpen)
                answer = kStayedOpen;
            EXPECT_EQ(Answer(answer), Answer(expected));
            EXPECT_EQ(person.ender.showedImage, kToolkitShowsImages);
            uitest::Pump(50);
        }
    }
}

TEST(MessageAnswers, TheToolkitsBoxAnswersAsTheTableSays)
{
    AnswerEveryCase("Delete the folder /home/user/site/web and everything in it?", false);
}

// The same question naming a path of over 50 characters without a space.
TEST(MessageAnswers, TheProgramsOwnBoxAnswersAsTheToolkitsBox)
{
    AnswerEveryCase("Delete the folder /home/user/the_website_folder_of_the_sermons_project_for_the_parish_2026/web "
                    "and everything in it?",
                    true);
}

}  // namespace
