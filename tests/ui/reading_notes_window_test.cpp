// Damaged inputs on the real main window: a zip of 300 texts of which 50 are
// damaged is told once per command, by a script and by the page's own
// button, and a script over it runs to its end; so are references left open
// in twelve texts. View > Log names every one.

#include "analysis_fixture.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The one message of a command over the archive: the first ten damaged
// members and how many more.
wxString DamagedMessage(const wxArrayString& members, const std::vector<int>& damaged)
{
    wxString text = "These texts are damaged or could not be read to their end: their text may be cut short or "
                    "wrong.";
    for (size_t i = 0; i < 10; ++i)
        text << "\n" << members[damaged[i] - 1];
    return text << "\nand " << (damaged.size() - 10) << " more";
}

TEST(DamagedInputs, AreToldOncePerCommandAndAScriptRunsToItsEnd)
{
    const wxString work = testenv::MakeTempDir("damaged_zip");
    std::vector<std::string> texts;
    std::vector<int> damaged;
    for (int i = 1; i <= 300; ++i) {
        texts.push_back("abc" + std::string(static_cast<size_t>(i % 5), 'c') + " member " + std::to_string(i) + "\n");
        if (i % 6 == 0)
            damaged.push_back(i);
    }
    const wxArrayString members = testenv::WriteZipOfTexts(work + "/texts.zip", texts, damaged);
    std::string script = "<kvx>\n<new project=\"zipped.kiv\" paths=\"none\">";
    for (size_t i = 1; i <= texts.size(); ++i)
        script += "<filepath>texts.zip#zip:t" + std::to_string(i) + ".txt</filepath>";
    script += "</new>\n"
              "<line style=\"Concordance\" scope=\"WORD\" method=\"KEYS\" exact=\"no\" keyslist=\"member\"/>\n"
              "<kwic style=\"Concordance\" scope=\"WORD\" method=\"KEYS\" keyslist=\"member\"/>\n"
              "<collocations/>\n"
              "<save>kwic.txt</save>\n"
              "</kvx>\n";
    testenv::WriteFile(work + "/script.kvx", script);

    MyFrame& f = Frame();
    const wxString told = DamagedMessage(members, damaged);
    {
        // The vocabulary build, Line, KWIC and the collocations: one box each,
        // and the script goes on after each to its last command.
        scripttest::Dialogs dialogs;
        f.RunScriptFile(work + "/script.kvx");
        EXPECT_EQ(dialogs.messages, std::vector<wxString>(4, told));
    }
    // View > Log names all 50, not only the box's ten.
    for (int number : damaged)
        EXPECT_TRUE(f.m_logText.Contains("\n" + members[number - 1] + "\n")) << members[number - 1];
    ASSERT_EQ(f.m_project.urllist.size(), 300u);
    EXPECT_EQ(f.m_project.wordcount, 600);  // the damaged members read all the same
    EXPECT_NE(f.m_project.vocabWords.Index("qbcc"), wxNOT_FOUND);
    const std::string saved = testenv::ReadFile(work + "/kwic.txt");
    EXPECT_NE(saved.find("member"), std::string::npos) << "the script's last command wrote nothing";

    // Line from the page with three rows of the keys table: three readings
    // of the archive, one box.
    f.AddKey("Keys", "word", "abcc");
    f.AddKey("Keys", "word", "abccc");
    f.m_useKeysTableCheck->SetValue(true);
    f.m_mainNotebook->SetSelection(0);
    f.m_concordanceResultLabel->SetLabel("before");
    uitest::Pump(200);
    scripttest::Dialogs boxes;
    bool runningWhenTold = true;
    boxes.probe = [&](const wxString&) { runningWhenTold = f.IsRunning(); };
    uitest::ClickOnScreen(f.m_lineButton);
    for (wxStopWatch clock; (boxes.messages.empty() || f.IsRunning()) && clock.Time() < 60000;)
        uitest::Pump(20);
    f.m_useKeysTableCheck->SetValue(false);
    EXPECT_EQ(boxes.messages, std::vector<wxString>{told});
    EXPECT_FALSE(runningWhenTold);  // told with the result shown and Stop off
    // "member" in all 300, "abcc" and "abccc" in 50 each where no damage changed them
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), " 3 Entries, 400 citations");
}

// Twelve texts with a reference left open: new, Line and KWIC each tell them
// in one box, ten named and "and 2 more"; the log names all twelve.
TEST(ReadingProblems, ReferencesLeftOpenAreToldOncePerCommand)
{
    const wxString work = testenv::MakeTempDir("open_references");
    std::string script = "<kvx>\n<new project=\"refs.kiv\" paths=\"none\">";
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "t" + std::to_string(i) + ".txt";
        testenv::WriteFile(work + "/" + name, "if a < b then the lord said so\n");
        script += "<filepath>" + name + "</filepath>";
    }
    script += "<referoption>type1</referoption><begin>&lt;</begin><end>&gt;</end></new>\n"
              "<line style=\"Concordance\" scope=\"WORD\" method=\"KEYS\" exact=\"no\" keyslist=\"if\"/>\n"
              "<kwic style=\"Concordance\" scope=\"WORD\" method=\"KEYS\" keyslist=\"a\"/>\n"
              "</kvx>\n";
    testenv::WriteFile(work + "/script.kvx", script);
    const auto note = [&](int i) {
        return wxString::Format("%s/t%d.txt: Missing End Reference > found near line 1", work, i);
    };
    wxString told = "Problems were met in these texts; each text was read on past them:";
    for (int i = 1; i <= 10; ++i)
        told << "\n" << note(i);
    told << "\nand 2 more";

    MyFrame& f = Frame();
    f.m_logText.clear();
    f.m_logLineCount = 0;
    scripttest::Dialogs dialogs;
    f.RunScriptFile(work + "/script.kvx");
    EXPECT_EQ(dialogs.messages, std::vector<wxString>(3, told));
    // "a" after the open reference of the last command's text, once in each
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), " 1 key, 12 citations");
    for (int i = 1; i <= 12; ++i) {
        size_t times = 0;
        for (size_t at = f.m_logText.find(note(i) + "\n"); at != wxString::npos;
             at = f.m_logText.find(note(i) + "\n", at + 1))
            ++times;
        EXPECT_EQ(times, 3u) << i;  // once for each command
    }
}

}  // namespace
