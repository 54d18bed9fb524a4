// Saving and loading through the main window core: a project built from
// its texts, saved, compared with the expected file, loaded back; failed
// loads that keep the previous project; the zipped project.

#include "app/myframe_core.h"
#include "project/font_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Frame = StampedFrame;

// Turns the bare file name of a fixture into a path below project/fixtures/, so the tests can name
// a case and its file with the same string.
wxString Fixture(const char* name)
{
    return testenv::Fixture(wxString("project/fixtures/") + name);
}

// Two items (one named relative to the project folder), an alphabet with a
// letter of two characters ("ch") and a ligature ("æ"), comments and
// references on.
void MakeSampleTexts(const wxString& dir, project& p, MyFrameCore& core, FontHost& host)
{
    wxFileName::Mkdir(dir + "/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    testenv::WriteFile(dir + "/a.txt", "<B 1>The charm of \xC3\xA6sir ((not this)), then charm.\n");
    testenv::WriteFile(dir + "/sub/b.txt", "<B 22>Chess, and the CHARM!\n");
    p.title = "Two texts";
    p.urllist.Add(dir + "/a.txt");
    p.enc.Add("UTF8");
    // This item is relative on purpose, while a.txt is added by its full path. It can be found
    // only through m_projectDirectory, which is set at the end of this function, before the caller
    // builds the vocabulary.
    p.urllist.Add("sub/b.txt");
    p.enc.Add("UTF8");
    // urllist and enc run in parallel, one encoding for each item, and urlcount is set by hand to
    // match them.
    p.urlcount = 2;
    FontSpec font;
    font.face = "Courier New";
    font.points = 12;
    p.font = host.MakeFont(font);
    p.facename = "Courier New";
    p.buildvocabcheck = true;
    p.capitaloption = true;
    p.map = "0123456";
    p.alphabet = "Test";
    p.capital = wxString::FromUTF8("ABCCHDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x86");
    p.smaller = wxString::FromUTF8("abcchdefghijklmnopqrstuvwxyz\xC3\xA6");
    // One code for each character of the alphabet strings, 29 in all: 4 + 1 + 23 + 1. The '^' at
    // index 4 falls on the H of "CH" and ties it to the C before it; the 23 ones cover D to Z, and
    // the '!' marks the ligature at the end. The three strings must stay equal in length, or a
    // load refuses the file.
    p.codings = "1111^" + wxString('1', 23) + "!";
    p.hint = "UTF8";
    p.referoption = false;
    p.begin = "<";
    p.end = ">";
    p.eol = " ";
    p.commentsOn = true;
    p.rmcontext = "1";
    p.begincomment = "((";
    p.endcomment = "))";
    // The reference tables are indexed by the letter itself. 'B' is the letter in the "<B 1>" and
    // "<B 22>" marks of the two texts, whose brackets are the begin and end set above.
    p.refInUse['B'] = 1;
    p.refMeaning['B'] = "Book";
    core.m_projectDirectory = dir;
}

// Joins the two maps into one ordered map of symbol to (frequency, rank), so one comparison covers
// both. A symbol without a rank gets 0; a rank without a frequency is left out and would go
// unnoticed.
std::map<wxString, std::pair<long, long>> Census(const SymbolHashMap& freqs, const SymbolHashMap& ranks)
{
    std::map<wxString, std::pair<long, long>> out;
    for (const auto& [symbol, frequency] : freqs)
        out[symbol] = {frequency, ranks.count(symbol) ? ranks.at(symbol) : 0};
    return out;
}

TEST(ProjectIo, BuiltProjectSavesAsExpectedAndLoadsBack)
{
    const wxString dir = testenv::MakeTempDir("builtproject");
    Frame saved;
    project& p = saved.core.m_project;
    MakeSampleTexts(dir, p, saved.core, saved.host);
    // The list of messages may be empty even when the build fails, so it is checked before its
    // first entry is printed.
    ASSERT_TRUE(saved.core.GetVocabulary(p)) << (saved.host.messages.empty() ? wxString() : saved.host.messages[0]);
    ASSERT_TRUE(saved.host.messages.empty()) << saved.host.messages[0];
    ASSERT_TRUE(saved.core.Data2XML(p, dir + "/two.kiv", 0));

    // The item paths hold the scratch folder: compare with it replaced.
    std::string written = testenv::ReadFile(dir + "/two.kiv");
    const std::string folder = dir.utf8_string();
    // Each pass searches again from the start and replaces one occurrence. The loop ends because
    // "FOLDER" does not itself contain the scratch path.
    for (size_t at; (at = written.find(folder)) != std::string::npos;)
        written.replace(at, folder.size(), "FOLDER");
    EXPECT_EQ(written, testenv::ReadFile(Fixture("two_texts.kiv")));

    Frame loaded;
    // Set before the load, since the file's charset of 0 makes the loaded record take its font
    // encoding from here; the 5 is looked for further down.
    loaded.core.m_textFontEncoding = 5;
    ASSERT_TRUE(loaded.core.LoadProjectFile(dir + "/two.kiv")) << loaded.host.messages[0];
    const project& r = loaded.core.m_project;
    // Pointers to members let one loop compare many fields, but a list can hold only fields of one
    // type, hence a list for the strings and another for the counts. A new field of the record has
    // to be added here to be covered.
    for (const auto field : {&project::title, &project::facename, &project::map, &project::alphabet,
                             &project::capital, &project::smaller, &project::codings, &project::hint,
                             &project::notes, &project::begin, &project::end, &project::eol, &project::join,
                             &project::endhyphen, &project::sentence, &project::rmkey, &project::rmcontext,
                             &project::begincomment, &project::endcomment, &project::others})
        EXPECT_EQ(r.*field, p.*field);
    for (const auto field : {&project::urlcount, &project::totallinecount, &project::totalline,
                             &project::wordcount, &project::vocabcount, &project::maxwordwidth,
                             &project::maxdigits, &project::rcount})
        EXPECT_EQ(r.*field, p.*field);
    EXPECT_EQ(r.urllist, p.urllist);
    EXPECT_EQ(r.enc, p.enc);
    EXPECT_EQ(r.date, " 2 February 2026");
    EXPECT_EQ(r.time, "09:30:00");
    EXPECT_EQ(r.os, "TestOS");
    EXPECT_EQ(r.buildvocabcheck, p.buildvocabcheck);
    EXPECT_EQ(r.capitaloption, p.capitaloption);
    EXPECT_EQ(r.referoption, p.referoption);
    EXPECT_EQ(r.commentsOn, p.commentsOn);
    EXPECT_EQ(r.charset, 0);
    EXPECT_EQ(r.fontEncoding, 5);  // charset 0: the main window's text encoding
    ASSERT_EQ(loaded.host.made.size(), 1u);
    EXPECT_EQ(loaded.host.made[0].points, 12);
    for (int c = 0; c < 256; ++c) {
        // Only whether a reference is in use is compared, not the exact number stored, so the two
        // sides may hold different nonzero values.
        EXPECT_EQ(r.refInUse[c] != 0, p.refInUse[c] != 0) << c;
        EXPECT_EQ(r.refMaxLength[c], p.refMaxLength[c]) << c;
        EXPECT_EQ(r.refValue[c], p.refValue[c]) << c;
        EXPECT_EQ(r.refMeaning[c], p.refMeaning[c]) << c;
    }
    // The loaded vocabulary is held against the saved project's required words, not its
    // vocabWords: those are the words and frequencies that come back from the file.
    EXPECT_EQ(r.vocabWords, p.requiredWords);
    EXPECT_EQ(r.vocabFreqs, p.requiredFreqs);
    EXPECT_EQ(r.requiredWords, p.requiredWords);
    EXPECT_EQ(r.requiredIndex, p.requiredIndex);

    const MyFrameCore& a = saved.core;
    const MyFrameCore& b = loaded.core;
    EXPECT_EQ(Census(b.freqhashmapCLet, b.rankhashmapCLet), Census(a.freqhashmapCLet, a.rankhashmapCLet));
    EXPECT_EQ(Census(b.freqhashmapSLet, b.rankhashmapSLet), Census(a.freqhashmapSLet, a.rankhashmapSLet));
    EXPECT_EQ(Census(b.freqhashmapOth, b.rankhashmapOth), Census(a.freqhashmapOth, a.rankhashmapOth));
    EXPECT_EQ(b.symbolCounts[','], a.symbolCounts[',']);
    EXPECT_EQ(b.symbolCounts['a'], 0);  // letters are not stored
    EXPECT_EQ(loaded.core.m_projectDirectory, dir);
    EXPECT_EQ(loaded.core.m_projectPath, dir + "/two.kiv");
    // GetVocabulary was never called on this core, so the scanner program must come from
    // LoadProjectFile itself.
    EXPECT_FALSE(loaded.core.m_scannerProgram.empty());
}

// A small sample of the state a load replaces: title, scanner program, paths and two figures of
// the census. It holds copies, so later changes to the core do not reach it. The defaulted
// comparison takes in a new member by itself, but the constructor must fill that member.
struct Snapshot {
    wxString title, program, path, directory;
    long comma = 0;
    size_t others = 0;
    explicit Snapshot(const MyFrameCore& c)
        : title(c.m_project.title), program(c.m_scannerProgram), path(c.m_projectPath),
          directory(c.m_projectDirectory), comma(c.symbolCounts[',']), others(c.freqhashmapOth.size())
    {
    }
    bool operator==(const Snapshot&) const = default;
};

TEST(ProjectIo, FailedLoadsKeepThePreviousProject)
{
    Frame f;
    // Two loads in a row, so the project that has to survive is one that itself took the place of
    // another.
    ASSERT_TRUE(f.core.LoadProjectFile(Fixture("census_and_vocabulary_only.kiv")));
    ASSERT_TRUE(f.core.LoadProjectFile(Fixture("small_project.kiv")));
    const Snapshot before(f.core);
    ASSERT_EQ(before.title, "Small");
    ASSERT_EQ(f.core.freqhashmapSLet.size(), 1u);
    // The small project declared in a multi-byte encoding the program reads
    // only while the file holds ASCII, with a character past it in its title,
    // and with more entities than any file may declare.
    const std::string small = testenv::ReadFile(Fixture("small_project.kiv"));
    // Length of the first line with its newline. Text taken from this offset lacks the XML
    // declaration, so another can be put before it.
    const size_t declaration = small.find('\n') + 1;
    std::string chinese = "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n" + small.substr(declaration);
    // The 12 characters replaced are "<title>" (7) and "Small" (5). The four bytes put in for the
    // name form a single GB18030 character.
    chinese.replace(chinese.find("<title>Small"), 12, "<title>\x81\x30\x81\x30");
    std::string entities = "<!DOCTYPE kiv5 [\n";
    for (int i = 0; i <= 1000; ++i)
        entities += "<!ENTITY e" + std::to_string(i) + " 'x'>\n";
    entities = small.substr(0, declaration) + entities + "]>\n" + small.substr(declaration);
    // The box names the reason the reader found, beside the file.
    const struct {
        const char* name;
        const char* reason;
        std::string text;  // written to a scratch folder, else a fixture
    } cases[] = {
        {"root_previous_version.kiv", "the root element is <kiv>", ""},
        {"root_unknown.kiv", "the root element is <notes>", ""},
        {"malformed.kiv", "line 66: the file is not well-formed XML (mismatched tag)", ""},
        {"element_missing.kiv", "expected the element <os>, found <urlcount>", ""},
        {"font_incomplete.kiv", "expected the element <weight>, found nothing", ""},
        {"alphabet_unequal.kiv", "the alphabet strings differ in length (3 capital letters, 2 small letters, 2 codes)",
         ""},
        {"vocabulary_stray_child.kiv", "expected the element <vocabulary>, found <wordlist>", ""},
        {"no_such_file.kiv", "there is no such file", ""},
        {"gb18030.kiv", "line 5: the encoding GB18030 is not supported", chinese},
        {"entities.kiv", "line 1003: more than 1000 entities declared: the file is not read", entities},
    };
    const wxString scratch = testenv::MakeTempDir("not_read");
    // All cases run on the same frame without reloading, so damage done by one failed load also
    // shows in the cases after it.
    for (const auto& [name, reason, text] : cases) {
        wxString path = Fixture(name);
        if (!text.empty()) {
            path = scratch + "/" + name;
            testenv::WriteFile(path, text);
        }
        // Emptied for each case, so that the last message can only come from this load.
        f.host.messages.clear();
        EXPECT_FALSE(f.core.LoadProjectFile(path)) << name;
        EXPECT_TRUE(Snapshot(f.core) == before) << name;
        EXPECT_EQ(f.core.m_project.vocabWords.size(), 2u) << name;
        EXPECT_EQ(f.core.freqhashmapSLet.size(), 1u) << name;
        ASSERT_FALSE(f.host.messages.empty()) << name;
        EXPECT_EQ(f.host.messages.back(),
                  path + " was NOT read correctly\n" + wxString(name) + ": " + wxString(reason));
    }
}

TEST(ProjectIo, WriteFailureIsReportedAndLeavesNothing)
{
    Frame f;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const wxString target = testenv::MakeTempDir("nowrite") + "/missing/p.kiv";
    EXPECT_FALSE(f.core.Data2XML(f.core.m_project, target, 0));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_TRUE(f.host.messages[0].Contains(target));
    EXPECT_FALSE(wxFileName::FileExists(target));
    EXPECT_FALSE(f.core.Data2XMLZipFile(f.core.m_project, target + ".zip", 0));
}

TEST(ProjectIo, SavingReplacesAnOldFileWhole)
{
    Frame f;
    const wxString target = testenv::MakeTempDir("replace") + "/p.kiv";
    // Far longer than an empty project's file: writing over it in place without cutting it short
    // would leave a tail of x's.
    testenv::WriteFile(target, std::string(100000, 'x'));
    ASSERT_TRUE(f.core.Data2XML(f.core.m_project, target, 0));
    const std::string text = testenv::ReadFile(target);
    // Looks for eleven x's in a row, because a single x is normal in the file, as in "xml".
    EXPECT_EQ(text.find('x' + std::string(10, 'x')), std::string::npos);
    // The closing tag is 7 characters and the two line ends 4, which gives the 11 taken from the
    // end.
    EXPECT_EQ(text.substr(text.size() - 11), "</kiv5>\r\n\r\n");
}

// Reads an archive into a map of name to bytes and appends the names to order as they come. Two
// entries of one name would merge in the map but still count twice in order.
std::map<wxString, std::string> ZipEntries(const wxString& path, std::vector<wxString>& order)
{
    std::map<wxString, std::string> entries;
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // GetNextEntry hands over ownership of the entry and returns null after the last one. The
    // comma expression stores the entry, then tests it.
    while (entry.reset(zip.GetNextEntry()), entry) {
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        order.push_back(entry->GetName());
        entries[entry->GetName()] = bytes;
    }
    return entries;
}

TEST(ProjectIo, ZippedProjectHoldsTheFileAndEveryReadableItemUnderAUniqueName)
{
    Frame f;
    const wxString dir = testenv::MakeTempDir("zipped");
    wxFileName::Mkdir(dir + "/one", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(dir + "/two", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    testenv::WriteFile(dir + "/one/a.txt", "first\r\n");
    testenv::WriteFile(dir + "/two/a.txt", "second\n");
    testenv::WriteFile(dir + "/A-2.txt", "third");
    project& p = f.core.m_project;
    f.core.m_projectDirectory = dir;
    // Five items, of which the web address and the absent gone.txt are left out of the archive
    // without making the save fail.
    for (const char* item : {"one/a.txt", "http://example.invalid/page.html", "two/a.txt", "A-2.txt", "gone.txt"}) {
        p.urllist.Add(item);
        p.enc.Add("UTF8");
    }
    const wxString zipPath = dir + "/My project.zip";
    ASSERT_TRUE(f.core.Data2XMLZipFile(p, zipPath, 0));

    std::vector<wxString> order;
    std::map<wxString, std::string> entries = ZipEntries(zipPath, order);
    // The project file and the three readable items.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "My project.kiv");
    EXPECT_EQ(entries["a.txt"], "first\r\n");
    // The second a.txt finds its name taken and becomes a-2.txt. The real A-2.txt then differs
    // from that only in case, which counts as a clash, so it becomes A-2-2.txt.
    EXPECT_EQ(entries["a-2.txt"], "second\n");
    EXPECT_EQ(entries["A-2-2.txt"], "third");

    wxMemoryOutputStream mem;
    {
        // The inner scope ends the text stream before the size of mem is read, so nothing is left
        // unwritten. DOS line ends match those of a saved file.
        wxTextOutputStream text(mem, wxEOL_DOS, wxConvUTF8);
        f.core.Data2XMLstream(p, &text, 0);
    }
    std::string expected(mem.GetSize(), '\0');
    mem.CopyTo(expected.data(), expected.size());
    EXPECT_EQ(entries["My project.kiv"], expected);
}

}  // namespace
