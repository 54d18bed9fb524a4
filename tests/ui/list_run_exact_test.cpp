// "Exact" in list runs: a concordance over All or KeyWords compares the
// vocabulary's forms as the project merges capitals, whatever the box held
// before, from the page's buttons and from a script alike; the box shows
// what the run used, and typed keys get the user's own choice back.

#include "analysis_fixture.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void Click(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    if (type == wxEVT_CHECKBOX)
        event.SetInt(static_cast<wxCheckBox*>(control)->GetValue() ? 1 : 0);
    control->GetEventHandler()->ProcessEvent(event);
}

void Select(wxRadioButton* radio)
{
    radio->SetValue(true);
    Click(radio, wxEVT_RADIOBUTTON);
}

// Each word of the concordance with its number of citations, sorted.
std::string CitationsPerWord(const wxXmlDocument* doc)
{
    if (!doc || !doc->GetRoot())
        return "no result";
    std::vector<std::string> words;
    for (const wxXmlNode* w = doc->GetRoot()->GetChildren(); w; w = w->GetNext()) {
        int citations = 0;
        for (const wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
            citations += c->GetName() == "theRef" ? 1 : 0;
        words.push_back(w->GetAttribute("w").utf8_string() + ":" + std::to_string(citations));
    }
    std::sort(words.begin(), words.end());
    std::string out;
    for (const std::string& w : words)
        out += w + " ";
    return out;
}

enum class ListRun { AllButton, KeyWordsButton, AllScript, KeyWordsScript };

const char* Name(ListRun run)
{
    switch (run) {
    case ListRun::AllButton: return "All, Line button";
    case ListRun::KeyWordsButton: return "KeyWords, Line button";
    case ListRun::AllScript: return "script scope all";
    case ListRun::KeyWordsScript: return "script scope keywords";
    }
    return "";
}

void RunOnce(MyFrame& f, ListRun run, const wxString& dir)
{
    if (run == ListRun::AllButton || run == ListRun::KeyWordsButton) {
        Select(run == ListRun::AllButton ? f.m_concordanceAllRadio : f.m_concordanceKeyWordsRadio);
        Click(f.m_lineButton, wxEVT_BUTTON);
        return;
    }
    const std::string scope = run == ListRun::AllScript ? "all" : "keywords";
    testenv::WriteFile(dir + "/script.kvx", "<kvx><line scope=\"" + scope + "\" style=\"concordance\"/></kvx>");
    f.RunScriptFile(dir + "/script.kvx");
}

TEST(ListRunExact, FormsCompareAsTheProjectMergesCapitalsWhateverTheBoxHeld)
{
    MyFrame& f = Frame();
    uitest::Dialogs dialogs;
    const wxString dir = testenv::MakeTempDir("list_exact");
    for (bool merged : {true, false}) {
        ASSERT_FALSE(uitest::OpenGeneratedProject(f, {"The cat sat.\nthe dog ran.\nTHE END\n"}, merged).empty());
        // Every word a keyword.
        f.m_project.requiredWords = f.m_project.vocabWords;
        f.m_project.requiredFreqs = f.m_project.vocabFreqs;
        f.m_project.requiredIndex = f.m_project.vocabIndex;
        // Merged: one form per word, every occurrence cited; apart: each
        // form its own occurrences.
        const std::string expected = merged ? "cat:1 dog:1 end:1 ran:1 sat:1 the:3 "
                                            : "END:1 THE:1 The:1 cat:1 dog:1 ran:1 sat:1 the:1 ";
        for (ListRun run : {ListRun::AllButton, ListRun::KeyWordsButton, ListRun::AllScript, ListRun::KeyWordsScript}) {
            for (bool ticked : {true, false}) {
                SCOPED_TRACE(std::string(Name(run)) + (merged ? ", merged" : ", apart") +
                             (ticked ? ", ticked before" : ", unticked before"));
                Select(f.m_matchWordRadio);
                f.m_exactCheck->SetValue(ticked);
                Click(f.m_exactCheck, wxEVT_CHECKBOX);
                RunOnce(f, run, dir);
                EXPECT_EQ(CitationsPerWord(f.m_concordanceDoc), expected);
                EXPECT_EQ(f.m_exactCheck->GetValue(), !merged);
                // Typed keys again: the user's own choice is back.
                Select(f.m_matchWordRadio);
                EXPECT_EQ(f.m_exactCheck->GetValue(), ticked);
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
