// The window-free rules of the project dialog.

#include "projectdialogs/project_dialog_logic.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <vector>

// Calls the project dialog's rules as plain functions, without a window, and compares their exact
// results. Most tests walk a table of inputs and expected values; those that need files make them
// in a temporary folder or read a stored archive. Results come back as return values, through
// reference arguments such as the existence flag and the error text, or written into a project
// record. The tests share no state, but the record test depends on its own order, since applying
// the dialog's values resets marks that a later call sets again.
TEST(ProjectDialogLogic, ByteOrderMarksNameTheirEncoding)
{
    // Marks with zero bytes need an explicit length, as a string built from a bare literal stops
    // at the first zero. FF FE begins both little-endian marks, so the four-byte one has to be
    // tried first: FF FE 00 00 is UTF32LE, while FF FE 'x' 00 is UTF16LE.
    const struct {
        std::string bytes;
        const char* name;
    } cases[] = {
        {std::string("\x00\x00\xFE\xFFx", 5), "UTF32BE"}, {std::string("\xFF\xFE\x00\x00x", 5), "UTF32LE"},
        {std::string("\xFF\xFEx\x00", 4), "UTF16LE"},     {std::string("\xFE\xFF\x00x", 4), "UTF16BE"},
        {"\xEF\xBB\xBFx", "UTF8"},                         {"\xEF\xBBx", ""},
        {"plain text", ""},                                 {"", ""},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(BomEncoding(bytes, c.bytes.size()), c.name) << c.name;
    }
    const wxString folder = testenv::MakeTempDir("bom");
    // The file holds the mark and nothing else, so four bytes must be enough.
    testenv::WriteFile(folder + "/le32.txt", std::string("\xFF\xFE\x00\x00", 4));
    EXPECT_EQ(FileBomEncoding(folder + "/le32.txt"), "UTF32LE");
    // A file that cannot be opened gives the same empty name as a file without a mark.
    EXPECT_EQ(FileBomEncoding(folder + "/absent.txt"), "");
}

// The files are made in an order other than their names' order.
TEST(ProjectDialogLogic, AFolderListsItsTextFilesOnlyInNameOrder)
{
    const wxString folder = testenv::MakeTempDir("folder_filter");
    // Only the last extension counts, in any letter case: "b.Asc" is listed, "e.ans.bak" is not.
    for (const char* name : {"ch10.txt", "b.Asc", "c.doc", "ch9.txt", "e.ans.bak", "A.TXT", "ch100.txt"})
        testenv::WriteFile(folder + "/" + name, "x");
    // A folder with a text file's name must stay out of the list.
    wxFileName::Mkdir(folder + "/d.txt");
    bool exists = false;
    const wxArrayString names = TextFilesInFolder(folder + "/", exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(names, wxSplit("A.TXT,b.Asc,ch9.txt,ch10.txt,ch100.txt", ','));
    // The flag is still true from the call before, so the function itself has to clear it.
    TextFilesInFolder(folder + "/missing", exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(WithTrailingSlash("/a/b"), "/a/b/");
    EXPECT_EQ(WithTrailingSlash("/a/b/"), "/a/b/");
}

TEST(ProjectDialogLogic, FileNamesOrderWithNumbersByValue)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"ch2.txt", "ch10.txt"},       // numbers by value, not by their first digit
        {"ch0137.txt", "ch0618.txt"},  // leading zeros of equal widths
        {"ch7.txt", "ch0010.txt"},     // and of different widths
        {"ch01.txt", "ch1.txt"},       // the same value: the plain order decides
        {"Alpha.txt", "beta.txt"},     // letters without regard to case
        {"B.txt", "b.txt"},            // the same letters: the plain order decides
        {"ch", "ch1"},                 // a name before its longer forms
        {"ch1.txt", "ch1a.txt"},
        {"v2.9.txt", "v2.10.txt"},                                      // every run of digits by itself
        {"ch99999999999999999999.txt", "ch100000000000000000000.txt"},  // beyond any integer
        {"ä1.txt", "ä2.txt"},
    };
    for (const auto& c : cases) {
        const wxString before = wxString::FromUTF8(c.before), after = wxString::FromUTF8(c.after);
        EXPECT_TRUE(NaturalNameLess(before, after)) << c.before << " before " << c.after;
        // Sorting needs a strict order: a pair may hold in one direction only, and no name may
        // come before itself.
        EXPECT_FALSE(NaturalNameLess(after, before)) << c.after << " after " << c.before;
        EXPECT_FALSE(NaturalNameLess(before, before)) << c.before;
    }
}

TEST(ProjectDialogLogic, ADraggedRowLandsBeforeTheRowItIsDroppedOn)
{
    // The drop row is named by its number before the move. Dragging 0 onto 2 takes 0 out, leaving
    // 1, 2, 3, and puts it before row 2: 1, 0, 2, 3. A drop of -1 means the end. An empty order
    // stands for no move: a row dropped on itself, or a dragged row outside 0 to 3.
    const struct {
        int dragged, drop;
        std::vector<int> order;
    } cases[] = {
        {0, 2, {1, 0, 2, 3}}, {3, 1, {0, 3, 1, 2}}, {1, -1, {0, 2, 3, 1}},
        {2, 2, {}},           {7, 1, {}},           {-1, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReorderedRows(4, c.dragged, c.drop), c.order) << c.dragged << " onto " << c.drop;
}

TEST(ProjectDialogLogic, TheSummaryCountsWithPluralsAndTruncation)
{
    project p;
    // With no words and no vocabulary the line count is left out too, even when it is 5.
    // Truncation puts ">" before the vocabulary count alone.
    const struct {
        long files, lines, words, vocabulary;
        bool truncated;
        const char* text;
    } cases[] = {
        {1, 0, 0, 0, false, "1 file"},
        {2, 5, 0, 0, false, "2 files"},
        {1, 1, 1, 1, false, "1 file, 1 line, 1 word, 1 word vocabulary"},
        {3, 412, 5120, 1377, false, "3 files, 412 lines, 5120 words, 1377 word vocabulary"},
        {3, 412, 5120, 1377, true, "3 files, 412 lines, 5120 words, >1377 word vocabulary"},
    };
    for (const auto& c : cases) {
        p.urlcount = c.files;
        p.totallinecount = c.lines;
        p.wordcount = c.words;
        p.vocabcount = c.vocabulary;
        EXPECT_EQ(ProjectSummary(p, c.truncated, "word vocabulary"), c.text);
    }
}

TEST(ProjectDialogLogic, TheDialogsValuesMakeTheRecord)
{
    // The record starts with leftovers, to show which of them survive the dialog's values and
    // which are reset.
    project p;
    p.vocabWords.Add("kept");
    p.refValue[static_cast<int>('Q')] = "value";
    p.refInUse[static_cast<int>('Z')] = 1;
    p.wordcount = 9;
    p.others = "old";
    ProjectDialogValues v;
    v.title = "T";
    // Items and encodings run in parallel: the encoding at index 1 belongs to "b.txt", and the
    // file count is the number of items.
    v.items = wxSplit("a.txt,b.txt", ',');
    v.encodings = wxSplit("UTF8,CP1252", ',');
    v.commentsOn = true;
    v.endOfLine = "";
    v.fontEncoding = 1;
    // One-digit parts show the padding: the day is filled with a space, the hour, minute and
    // second with zeros.
    const wxDateTime when(5, wxDateTime::Mar, 2024, 9, 7, 3);
    ApplyDialogValues(v, p, when, "Linux");
    EXPECT_EQ(p.date, wxString(" 5 ") + wxDateTime::GetMonthName(wxDateTime::Mar) + " 2024");
    EXPECT_EQ(p.time, "09:07:03");
    EXPECT_EQ(p.os, "Linux");
    EXPECT_EQ(p.urlcount, 2);
    EXPECT_EQ(p.enc[1], "CP1252");
    EXPECT_EQ(p.wordcount, 0);
    EXPECT_EQ(p.others, "");
    // An empty end-of-line value is stored as one space.
    EXPECT_EQ(p.eol, " ");
    EXPECT_EQ(p.rmcontext, "1");
    EXPECT_EQ(p.map, "0123456");
    // The marks are rebuilt, not added to: L is set and the old mark on Z is gone.
    EXPECT_EQ(p.refInUse[static_cast<int>('L')], 1);
    EXPECT_EQ(p.refInUse[static_cast<int>('Z')], 0);
    EXPECT_EQ(p.refInUse[static_cast<int>('Q')], 0);
    EXPECT_EQ(p.vocabWords.size(), 1u);
    // This has to follow ApplyDialogValues, which leaves Q unmarked. Q's reference value outlived
    // that call, and the mark is derived from it.
    MarkReferenceLettersInUse(p);
    EXPECT_EQ(p.refInUse[static_cast<int>('Q')], 1);
    v.commentsOn = false;
    // Applying to a record already filled must overwrite the earlier "1" with an empty string.
    ApplyDialogValues(v, p, when, "Linux");
    EXPECT_EQ(p.rmcontext, "");
}

TEST(ProjectDialogLogic, TheSavedNamePicksTheWriterInAnyLetterCase)
{
    EXPECT_EQ(SaveFormForPath("/p/a.ZIP"), ProjectSaveForm::Zip);
    EXPECT_EQ(SaveFormForPath("/p/a.zip"), ProjectSaveForm::Zip);
    EXPECT_EQ(SaveFormForPath("/p/a.Kvx"), ProjectSaveForm::Script);
    // Any other extension, or none, falls back to the project file.
    EXPECT_EQ(SaveFormForPath("/p/a.txt"), ProjectSaveForm::ProjectFile);
    EXPECT_EQ(SaveFormForPath("/p/a"), ProjectSaveForm::ProjectFile);
}

TEST(ProjectDialogLogic, AnArchiveOffersItsSafeTextMembers)
{
    const wxString folder = testenv::MakeTempDir("zip_members");
    const wxString path = folder + "/story.zip";
    {
        // The inner block destroys both streams before the archive is read, the zip stream first
        // because it writes into the file stream.
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        for (const char* name : {"one.txt", "pictures/cover.png", "two.ASC", "../x.txt", "a/../../y.txt"}) {
            auto* entry = new wxZipEntry(name);
            entry->SetName(name, wxPATH_UNIX);
            // The zip stream takes ownership of the entry, so it is not deleted here.
            zip.PutNextEntry(entry);
            zip.Write("text", 4);
        }
        zip.PutNextDirEntry("folder.txt");
        // Closing writes the central directory, without which the file is no complete archive.
        zip.Close();
    }
    wxArrayString members;
    wxString error;
    ASSERT_TRUE(ZipTextMembers(path, members, error)) << error;
    // A member is named by the archive's path, "#zip:" and its stored name. "a/../../y.txt" is
    // left out because its second ".." climbs above the archive's root.
    EXPECT_EQ(members, wxSplit(path + "#zip:one.txt," + path + "#zip:two.ASC", ','));
    testenv::WriteFile(folder + "/broken.zip", "not an archive");
    EXPECT_FALSE(ZipTextMembers(folder + "/broken.zip", members, error));
    EXPECT_EQ(error, "'" + folder + "/broken.zip' is not a zip archive.");
}

// Made by another program (fixtures/make_hostile_members.py, with Python's
// zipfile): names and file types as stored, not as the toolkit's reader
// reports them.
TEST(ProjectDialogLogic, AnArchiveNeverOffersAbsoluteClimbingLinkOrDeviceMembers)
{
    const wxString path = testenv::Fixture("projectdialogs/fixtures/hostile_members.zip");
    wxArrayString members;
    wxString error;
    // Refused members are left out without making the whole call fail.
    ASSERT_TRUE(ZipTextMembers(path, members, error)) << error;
    EXPECT_EQ(wxJoin(members, ',').utf8_string(), (path + "#zip:one.txt," + path + "#zip:sub/two.txt").utf8_string());
}
