// A change of project that an exception ends (memory ran out) leaves the old
// project whole: its record, census, scanner program, paths, everything its
// file holds, written again byte for byte; and the exchange of two records
// that the change uses exchanges every field.

#include "app/myframe_core.h"
#include "project/font_host.h"
#include "project/project_keeper.h"
#include "scanner/symbol_types.h"
#include "support/failing_allocations.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Frame = StampedFrame;

// A record over `items` (names in `dir`), references and comments on.
void Describe(project& p, const wxString& title, const wxString& dir, const std::vector<wxString>& items)
{
    ClearProjectRecord(p);
    p.title = title;
    for (const wxString& item : items) {
        p.urllist.Add(dir + "/" + item);
        p.enc.Add("UTF8");
    }
    p.urlcount = static_cast<long>(items.size());
    p.facename = "Courier New";
    p.buildvocabcheck = true;
    p.map = "0123456";
    p.alphabet = "Test";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.referoption = false;
    p.begin = "<";
    p.end = ">";
    p.eol = " ";
    p.commentsOn = true;
    p.rmcontext = "1";
    p.begincomment = "((";
    p.endcomment = "))";
}

// What File > Save writes of the current project.
std::string Saved(MyFrameCore& core, const wxString& path)
{
    EXPECT_TRUE(core.Data2XML(core.m_project, path, 0));
    return testenv::ReadFile(path);
}

// The old project: two texts, its vocabulary built, saved as old.kiv.
std::string MakeOldProject(Frame& f, const wxString& dir)
{
    testenv::WriteFile(dir + "/a.txt", "<B 1>The cat sat, ((aside)) on the mat.\n");
    testenv::WriteFile(dir + "/b.txt", "<B 2>A dog; a DOG!\n");
    Describe(f.core.m_project, "Old", dir, {"a.txt", "b.txt"});
    EXPECT_TRUE(f.core.GetVocabulary(f.core.m_project));
    Saved(f.core, dir + "/old.kiv");
    EXPECT_TRUE(f.core.LoadProjectFile(dir + "/old.kiv"));
    return Saved(f.core, dir + "/before.kiv");
}

struct ChangeCase {
    const char* name;
    // Changes the project in the core's way, within the keeper(s) it makes,
    // and fails as an allocation would somewhere in it.
    std::function<void(Frame&, const wxString& dir)> change;
};

// A new record compiled and put in place, then its vocabulary built, as the
// project dialog's OK does; memory runs out in the middle of the build.
void NewProjectFailingInItsBuild(Frame& f, const wxString& dir)
{
    std::string text;
    for (int line = 1; line <= 200; ++line)
        text += "<B " + std::to_string(line) + "> zebra yak xenon walrus vole ((remark)) umbra\n";
    testenv::WriteFile(dir + "/new.txt", text);
    ProjectKeeper keep(f.core);
    project staged;
    Describe(staged, "New", dir, {"missing.txt", "new.txt"});
    staged.capital = "ZYXWVUTSRQPONMLKJIHGFEDCBA";  // another alphabet: another program
    staged.smaller = "zyxwvutsrqponmlkjihgfedcba";
    ASSERT_TRUE(f.core.Create_code_tablesKPM(staged));
    f.core.ReplaceProject(staged);
    f.core.LigatureConvert();
    f.core.m_projectPath = dir + "/new.kiv";
    f.core.m_projectDirectory = dir + "/elsewhere";
    f.host.onYield = [&f](long yields) {
        if (yields == 300) {
            ASSERT_EQ(f.core.m_project.title, "New");
            ASSERT_GT(f.core.m_treeNodes.size(), 0u);  // under way
            throw std::bad_alloc();
        }
    };
    f.core.GetVocabulary(f.core.m_project);
}

// A new project put in place, then its vocabulary build, which finds no
// memory for the tables of its new census as it takes the old one's place.
void NewProjectWithoutRoomForItsCensus(Frame& f, const wxString& dir)
{
    testenv::WriteFile(dir + "/new.txt", "<B 1>zebra yak\n<B 2>xenon walrus\n");
    ProjectKeeper keep(f.core);
    project staged;
    Describe(staged, "New", dir, {"new.txt"});
    ASSERT_TRUE(f.core.Create_code_tablesKPM(staged));
    f.core.ReplaceProject(staged);
    const size_t countsTable = kCodeTableSize * sizeof(long);
    FailingAllocations failing(countsTable);
    try {
        f.core.GetVocabulary(f.core.m_project);
    } catch (const std::bad_alloc&) {
        EXPECT_EQ(failing.FirstRefusedSize(), countsTable);
        throw;
    }
}

const ChangeCase kChanges[] = {
    {"a new project's vocabulary build", NewProjectFailingInItsBuild},
    {"a new project's census without memory for its tables", NewProjectWithoutRoomForItsCensus},
    {"a project file loaded whole, then a failure",
     [](Frame& f, const wxString& dir) {
         ProjectKeeper keep(f.core);
         ASSERT_TRUE(f.core.LoadProjectFile(testenv::Fixture("project/fixtures/small_project.kiv")));
         ASSERT_EQ(f.core.m_project.title, "Small");
         ASSERT_NE(f.core.m_projectDirectory, dir);
         throw std::bad_alloc();
     }},
    {"a change within a change: the inner one done, the outer one failing",
     [](Frame& f, const wxString&) {
         ProjectKeeper outer(f.core);
         {
             ProjectKeeper inner(f.core);
             ASSERT_TRUE(f.core.LoadProjectFile(testenv::Fixture("project/fixtures/small_project.kiv")));
         }
         ASSERT_EQ(f.core.m_project.title, "Small");
         ASSERT_TRUE(f.core.LoadProjectFile(testenv::Fixture("project/fixtures/two_texts.kiv")));
         throw std::length_error("vector");
     }},
};

TEST(ProjectKeeper, AChangeThatMemoryEndsLeavesTheOldProjectWhole)
{
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        Frame f;
        const wxString dir = testenv::MakeTempDir("keeper");
        const std::string before = MakeOldProject(f, dir);
        const MyFrameCore& core = f.core;
        const wxString program = core.m_scannerProgram;
        const std::vector<int32_t> ranks = core.SingleRank;
        const wxArrayString ligatureKeys = core.m_ligatureCapitalKeys;
        const std::vector<long> counts = core.symbolCounts;
        const std::vector<unsigned char> types = core.symbolTypes;
        const SymbolHashMap capitals = core.freqhashmapCLet;
        const SymbolHashMap smalls = core.freqhashmapSLet;
        const SymbolHashMap others = core.rankhashmapOth;
        ASSERT_GT(counts[','], 0);
        const wxString path = core.m_projectPath;
        const wxString folder = core.m_projectDirectory;
        f.host.messages.clear();

        bool failed = false;
        try {
            c.change(f, dir);
        } catch (const std::bad_alloc&) {
            failed = true;
        } catch (const std::length_error&) {
            failed = true;
        }
        ASSERT_TRUE(failed);
        f.host.onYield = nullptr;

        EXPECT_EQ(core.m_projectKeeper, nullptr);
        EXPECT_EQ(core.m_project.title, "Old");
        EXPECT_EQ(core.m_projectPath, path);
        EXPECT_EQ(core.m_projectDirectory, folder);
        EXPECT_EQ(core.m_scannerProgram, program);
        EXPECT_TRUE(core.SingleRank == ranks);
        EXPECT_EQ(core.m_ligatureCapitalKeys, ligatureKeys);
        // The census whole, its tables and maps.
        ASSERT_EQ(core.symbolCounts.size(), counts.size());
        EXPECT_TRUE(core.symbolCounts == counts);
        EXPECT_TRUE(core.symbolTypes == types);
        EXPECT_TRUE(core.freqhashmapCLet == capitals);
        EXPECT_TRUE(core.freqhashmapSLet == smalls);
        EXPECT_TRUE(core.rankhashmapOth == others);
        EXPECT_TRUE(core.m_treeNodes.empty());  // the unfinished vocabulary is released
        EXPECT_EQ(f.host.busyDepth, 0);
        // No box while the failure unwound: the reading's notes wait for the
        // message that tells of it.
        EXPECT_TRUE(f.host.messages.empty()) << f.host.messages[0];
        EXPECT_EQ(Saved(f.core, dir + "/after.kiv"), before);

        // The old project goes on as before: its texts read with its program.
        ASSERT_TRUE(f.core.GetVocabulary(f.core.m_project));
        EXPECT_EQ(Saved(f.core, dir + "/again.kiv"), before);
    }
}

TEST(ProjectKeeper, TheNotesOfAnUnfinishedReadingWaitForTheFailuresMessage)
{
    Frame f;
    const wxString dir = testenv::MakeTempDir("keeper_notes");
    MakeOldProject(f, dir);
    f.host.messages.clear();
    EXPECT_THROW(NewProjectFailingInItsBuild(f, dir), std::bad_alloc);
    EXPECT_TRUE(f.host.messages.empty());
    wxString text, log;
    f.core.m_kpm.TakeNotes(text, log);
    EXPECT_TRUE(text.Contains(dir + "/missing.txt cannot be opened")) << text;
    EXPECT_TRUE(log.Contains(dir + "/missing.txt")) << log;
    f.core.m_kpm.TakeNotes(text, log);  // told once
    EXPECT_TRUE(text.empty());
}

TEST(ProjectRecord, SwapExchangesEveryFieldTheFileHolds)
{
    Frame f;
    const wxString dir = testenv::MakeTempDir("swap");
    ASSERT_TRUE(f.core.LoadProjectFile(testenv::Fixture("project/fixtures/two_texts.kiv")));
    project a = f.core.m_project;
    ASSERT_TRUE(f.core.LoadProjectFile(testenv::Fixture("project/fixtures/sample_project.kiv")));
    project b = f.core.m_project;
    // Every field the file holds differs between the two.
    for (const auto text : {&project::title, &project::date, &project::time, &project::os, &project::facename,
                            &project::map, &project::alphabet, &project::hint, &project::notes, &project::begin,
                            &project::end, &project::begincomment, &project::endcomment, &project::eol, &project::join,
                            &project::endhyphen, &project::sentence, &project::rmkey, &project::others})
        b.*text += "~";
    for (const auto count : {&project::totallinecount, &project::totalline, &project::wordcount, &project::vocabcount,
                             &project::maxwordwidth, &project::maxdigits, &project::rcount})
        b.*count += 1000;
    for (const auto flag : {&project::buildvocabcheck, &project::capitaloption, &project::referoption})
        b.*flag = !(a.*flag);
    b.rmcontext = a.rmcontext.empty() ? "1" : "";
    b.charset = a.charset + 1;
    b.refInUse['Q'] = 1;
    b.refMaxLength['Q'] = 7;
    b.refValue['Q'] = "q";
    b.refMeaning['Q'] = "Quarter";
    a.firstOccurrence.Add(1);
    b.previousOccurrence.Add(2);
    b.previousOccurrence.Add(3);
    const auto written = [&](project& p, const char* name) {
        EXPECT_TRUE(f.core.Data2XML(p, dir + "/" + name, 0));
        return testenv::ReadFile(dir + "/" + name);
    };
    const std::string aText = written(a, "a.kiv");
    const std::string bText = written(b, "b.kiv");
    ASSERT_NE(aText, bText);
    const project aCopy = a;
    swap(a, b);
    EXPECT_EQ(written(a, "a2.kiv"), bText);
    EXPECT_EQ(written(b, "b2.kiv"), aText);
    EXPECT_EQ(a.previousOccurrence.size(), 2u);
    EXPECT_EQ(b.firstOccurrence.size(), 1u);
    EXPECT_EQ(b.font, aCopy.font);
    EXPECT_EQ(b.fontEncoding, aCopy.fontEncoding);
}

}  // namespace
