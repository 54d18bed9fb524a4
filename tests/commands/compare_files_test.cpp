// Comparing result files with their reference copies: the position of the
// first difference, missing files, and folders paired by name.

#include "app/myframe_core.h"
#include "commands/compare_files.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

// Writes each pair of texts into two files of `dir` and compares them, both
// ways round.
template <typename Case, size_t N>
void ExpectFirstDifferences(const wxString& dir, const Case (&cases)[N])
{
    // The files of the last case stay in the folder after the loop, and a caller may go on using
    // them.
    for (const Case& c : cases) {
        testenv::WriteFile(dir + "/a", c.first);
        testenv::WriteFile(dir + "/b", c.second);
        // The position counts from 1, and 0 means no difference. It must not depend on which file
        // comes first.
        EXPECT_EQ(CompareTextFiles(dir + "/a", dir + "/b"), c.expected) << c.first << " | " << c.second;
        EXPECT_EQ(CompareTextFiles(dir + "/b", dir + "/a"), c.expected) << c.second << " | " << c.first;
    }
}

TEST(CompareFiles, PositionOfTheFirstDifference)
{
    const wxString dir = testenv::MakeTempDir("compare");
    // Texts holding a NUL are given with their length, since a std::string made from a bare
    // literal would stop there. When one text is the start of the other, the difference lies one
    // past the shorter: "ab" and "abc" give 3.
    struct Case {
        std::string first, second;
        int expected;
    } cases[] = {
        {"abc", "abc", 0},
        {"abc", "abd", 3},
        {"ab", "abc", 3},
        {"abc", "ab", 3},
        {"", "", 0},
        {"", "x", 1},
        {"a\r\nb", "a\nb", 2},
        {std::string("a\0b", 3), std::string("a\0c", 3), 3},       // a NUL does not end it
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9", 0},            // UTF-8 mark
        {std::string("\xFF\xFE" "a\0b\0", 6), "ab", 0},                // UTF-16 mark
        {"caf\xC3\xA9!", "caf\xE9?", 5},                             // one character each side
    };
    ExpectFirstDifferences(dir, cases);
    // The loop above left a and b in place, so just one side is missing in each call: -1 stands
    // for the first file, -2 for the second.
    EXPECT_EQ(CompareTextFiles(dir + "/none", dir + "/b"), -1);
    EXPECT_EQ(CompareTextFiles(dir + "/a", dir + "/none"), -2);
    EXPECT_EQ(CompareTextFiles(dir, dir + "/b"), -1);  // a folder is no file
}

TEST(CompareFiles, AByteThatIsNotUtf8IsOneCharacterAndTheUtf8AroundItReadsAsUtf8)
{
    const wxString dir = testenv::MakeTempDir("compare_stray");
    // A stray byte reads as the character with its own number: E9 equals the two-byte C3 A9.
    // Positions count characters, so the first case gives 30, although four two-byte letters
    // before it put the stray byte 34th in the file. Letters such as \x65 are escaped because a
    // plain e would be taken into the hex escape before it.
    struct Case {
        std::string first, second;
        int expected;
    } cases[] = {
        {"Caf\xC3\xA9 au lait, cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65: a\x80\x62",
         "Caf\xC3\xA9 au lait, cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65: a?b", 30},
        {"\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9", 0},
        {"\xEF\xBB\xBF\x61\xC3\xA9\xFF", "a\xC3\xA9\xC3\xBF", 0},  // after a UTF-8 mark
        {"ab\xC3", "ab\xC3\x83", 0},                               // cut off at the end
    };
    ExpectFirstDifferences(dir, cases);
}

TEST(CompareFiles, FoldersArePairedByNameAndSubfoldersSkipped)
{
    const wxString dir = testenv::MakeTempDir("compareall");
    for (const char* sub : {"/basetest", "/test", "/basetest/sub"})
        wxMkdir(dir + sub);
    // One file for each outcome: a.txt is equal and gives no message, b.txt differs, c.txt lacks
    // its partner.
    testenv::WriteFile(dir + "/basetest/a.txt", "same");
    testenv::WriteFile(dir + "/test/a.txt", "same");
    testenv::WriteFile(dir + "/basetest/b.txt", "abc");
    testenv::WriteFile(dir + "/test/b.txt", "abd");
    testenv::WriteFile(dir + "/basetest/c.txt", "only here");
    // A hidden file with no partner, which has to count as one too many.
    testenv::WriteFile(dir + "/test/.extra", "only there");

    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame(app, host);
    const wxString base = dir + "/basetest", test = dir + "/test";
    frame.compareallfiles(base, test, true);
    // An assertion that stops the test, because the lines below index the messages.
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(host.messages[0], "f1=" + base + "/b.txt,f2=" + test + "/b.txt,result=3");
    EXPECT_EQ(host.messages[1], "f1=" + base + "/c.txt,f2=" + test + "/c.txt,result=-2");
    EXPECT_EQ(host.messages[2], "too many files in dir " + test);

    // The host keeps collecting, so it is emptied before each run.
    host.messages.clear();
    // With false as the last argument the same folders give one message fewer.
    frame.compareallfiles(base, test, false);
    EXPECT_EQ(host.messages.size(), 2u);

    host.messages.clear();
    // A missing folder is reported once, not once for each file of the other folder.
    frame.compareallfiles(dir + "/basenone", test, true);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Folder " + dir + "/basenone not found: nothing compared");
}

TEST(CompareFiles, FolderNamesOfOneLevel)
{
    // A dot within the name is allowed; an empty name or one with a slash anywhere is not.
    EXPECT_TRUE(IsSingleFolderName("test"));
    EXPECT_TRUE(IsSingleFolderName("out.1"));
    EXPECT_FALSE(IsSingleFolderName(""));
    EXPECT_FALSE(IsSingleFolderName("a/b"));
    EXPECT_FALSE(IsSingleFolderName("/abs"));
}

}  // namespace
