// The keys file written and read back, the reader's tolerance of headers it
// does not know, and the rows the keys table dialog gives back.

#include "app/myframe_core.h"
#include "concordance/keys_table_rows.h"
#include "support/array_literals.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// Drives the keys table through whole files: keys are added to the frame, exported to a temporary
// folder, read back, and compared with what the table or the file then holds. The fixture gives
// each test its own core, host and frame, and the host records the messages shown on failure. A
// key is a group, a mode and a text at one index of three parallel arrays. GetKeys adds to the
// table and does not replace it, so a test that wants only the file's keys clears the table first.
class KeysFileTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    // Built from the app and the host, so it must be declared after both: members are constructed
    // in this order and destroyed in reverse.
    MyFrameCore frame{app, host};
    wxString dir = testenv::MakeTempDir("keys_file");

    wxString Write(const std::string& text)
    {
        const wxString path = dir + "/keys.txt";
        testenv::WriteFile(path, text);
        return path;
    }
    // The table as "group:mode:text" rows.
    wxArrayString Table() const
    {
        wxArrayString rows;
        // The length of the texts bounds all three arrays, so they must stay equally long.
        for (size_t i = 0; i < frame.m_keysText.size(); ++i)
            rows.Add(frame.m_keysGroup[i] + ":" + frame.m_keysMode[i] + ":" + frame.m_keysText[i]);
        return rows;
    }
};

TEST_F(KeysFileTest, TableWrittenWithAHeaderPerKeyReadsBackWhole)
{
    frame.AddKey("Keys", "prefix", "walk");
    frame.AddKey("Keys", "prefix", "run");
    frame.AddKey("Phrase", "word", "in the house");
    // A key may hold a colon, since header and key lines alternate and are told apart by position.
    frame.AddKey("Keys", "word", "a:b");
    const wxString path = dir + "/KeysTable.txt";
    ASSERT_TRUE(frame.ExportKeys(path, "Series", "anywhere", "typed"));
    EXPECT_EQ(testenv::ReadFile(path),
              "Keys:prefix\nwalk\nKeys:prefix\nrun\nPhrase:word\nin the house\nKeys:word\na:b\nSeries:anywhere\ntyped\n");
    frame.ClearKeysTable();
    ASSERT_TRUE(frame.GetKeys(path));
    EXPECT_EQ(Table(), Strings({"Keys:prefix:walk", "Keys:prefix:run", "Phrase:word:in the house", "Keys:word:a:b",
                                "Series:anywhere:typed"}));
    // The same file again adds nothing.
    ASSERT_TRUE(frame.GetKeys(path));
    EXPECT_EQ(frame.m_keysText.size(), 5u);
}

TEST_F(KeysFileTest, TypedKeyAlreadyInTheTableOrEmptyIsNotWritten)
{
    frame.AddKey("Keys", "prefix", "walk");
    // Both exports leave one pair in the file: this typed key equals the table's row, and the next
    // has no text, so no header is written for it either.
    ASSERT_TRUE(frame.ExportKeys(dir + "/a.txt", "Keys", "prefix", "walk"));
    ASSERT_TRUE(frame.ExportKeys(dir + "/b.txt", "Keys", "prefix", ""));
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "Keys:prefix\nwalk\n");
    EXPECT_EQ(testenv::ReadFile(dir + "/b.txt"), "Keys:prefix\nwalk\n");
}

TEST_F(KeysFileTest, ReaderTakesHeadersItKnowsAndKeepsThePreviousOtherwise)
{
    struct Case {
        const char* name;
        std::string file;
        wxArrayString table;
    };
    // An empty line means different things by its place: as a header it ends the reading and the
    // later y is lost, as a key it skips only that pair.
    const Case cases[] = {
        {"capitals", "KEYS:PREFIX\nx\nPHRASE:Anywhere\ny\n", Strings({"Keys:prefix:x", "Phrase:anywhere:y"})},
        {"unknown group", "Other:word\nx\n", Strings({"Keys:word:x"})},
        {"unknown after known", "Series:suffix\nx\nOther:nothing\ny\n",
         Strings({"Series:suffix:x", "Series:suffix:y"})},
        {"no colon", "Phrase:word\nx\nrubbish\ny\n", Strings({"Phrase:word:x", "Phrase:word:y"})},
        {"empty header ends", "Keys:word\nx\n\nKeys:word\ny\n", Strings({"Keys:word:x"})},
        {"empty key adds nothing", "Keys:word\n\nKeys:word\ny\n", Strings({"Keys:word:y"})},
        {"ends after a header", "Keys:word\nx\nPhrase:word\n", Strings({"Keys:word:x"})},
        {"CR LF lines", "Keys:suffix\r\nx\r\n", Strings({"Keys:suffix:x"})},
        {"empty file", "", Strings({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.ClearKeysTable();
        ASSERT_TRUE(frame.GetKeys(Write(c.file)));
        EXPECT_EQ(Table(), c.table);
    }
}

// Each key is looked up once, however many the file holds (a long file
// once took minutes); repeated keys and those already in the table are left
// out, and the others keep the file's order.
TEST_F(KeysFileTest, ALongFileIsReadInOnePass)
{
    // The loop lists odd numbers under Keys, so its k7 repeats this row and is left out, and this
    // row stays first.
    frame.AddKey("Keys", "word", "k7");
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += (i % 2 ? "Keys:word\nk" : "Phrase:word\nk") + std::to_string(i) + "\n";
    // Keys:k1 was read at i = 1, but Phrase:k1 is new: the same text in another group is another
    // key.
    file += "Keys:word\nk1\nPhrase:word\nk1\n";
    ASSERT_TRUE(frame.GetKeys(Write(file)));
    // One row from before, 99,999 from the loop and one from the tail make 100,001.
    ASSERT_EQ(frame.m_keysText.size(), 100001u);
    EXPECT_EQ(frame.m_keysGroup[1] + ":" + frame.m_keysText[1], "Phrase:k0");
    EXPECT_EQ(frame.m_keysGroup[100000] + ":" + frame.m_keysText[100000], "Phrase:k1");
}

TEST_F(KeysFileTest, UnreadableOrUnwritableFileIsReportedWithItsPath)
{
    frame.AddKey("Keys", "prefix", "walk");
    const wxString missing = dir + "/none/keys.txt";
    EXPECT_FALSE(frame.GetKeys(missing));
    EXPECT_FALSE(frame.ExportKeys(missing, "Keys", "prefix", ""));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[0].Contains(missing));
    EXPECT_TRUE(host.messages[1].Contains(missing));
    EXPECT_EQ(frame.m_keysText.size(), 1u);
}

TEST(KeysTableRows, RowsWithTextAreTakenInOrder)
{
    // The middle row has no text and is dropped; the last row's empty mark is kept, since only the
    // text decides.
    std::vector<KeyRow> rows = {
        {"X", "Keys", "prefix", "walk"}, {"", "Keys", "prefix", ""}, {"", "Phrase", "word", "in the"}};
    wxArrayString marks, groups, modes, texts;
    CollectKeyRows(rows, marks, groups, modes, texts);
    EXPECT_EQ(texts, Strings({"walk", "in the"}));
    EXPECT_EQ(marks, Strings({"X", ""}));
    EXPECT_EQ(groups, Strings({"Keys", "Phrase"}));
    EXPECT_EQ(KeyCountLabel(texts.size()), "2");
    // The arrays still hold the two rows of the call before, so the output must be emptied first.
    CollectKeyRows({}, marks, groups, modes, texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(KeyCountLabel(0), " ");
}

}  // namespace
