/*
 * Checks how alphabet schemes are read from and written to XML files. Reading is tried on fixtures
 * and on files the tests write into temporary folders; where a test writes schemes and reads them
 * back, each field has to return unchanged. The second argument of ReadSchemesFile decides what
 * becomes of the list after a successful read: false replaces its schemes, true merges the file
 * into them. SchemeLists keeps one array per field, and a scheme has the same index in each of
 * them.
 */
#include "alphabet/alphabet_file.h"
#include "files/xml_load.h"
#include "support/test_catalog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/log.h>

namespace {

// Takes a code point, so characters beyond U+FFFF such as U+1D400 can be written in the tests too.
wxString U(unsigned long code)
{
    return wxString(wxUniChar(code));
}

// The toolkit logs parse errors; keep test output quiet.
struct QuietLog {
    // Logging is off only while this object lives, so a test has to hold it in a named variable: a
    // temporary would be gone at the end of its statement.
    wxLogNull null;
};

SchemeLists ListWith(const AlphabetScheme& s)
{
    SchemeLists lists;
    AddScheme(s, lists);
    return lists;
}

TEST(AlphabetFile, ReadSortsByCodePointAndLaterBlockWins)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(testenv::Fixture("alphabet/fixtures/order_and_duplicates.dat"), false, lists));
    ASSERT_EQ(lists.size(), 3u);
    // The order goes by code point, not by dictionary: "Z" (U+005A) comes before "a" (U+0061), so
    // "arabic" is last.
    EXPECT_EQ(lists.names[0], "Cyrillic");
    EXPECT_EQ(lists.names[1], "Zulu");
    EXPECT_EQ(lists.names[2], "arabic");
    EXPECT_EQ(lists.capitals[0], U(0x410));
    // These capitals and the note "second" belong to the later of the two Zulu blocks, which has
    // replaced the earlier one as a whole.
    EXPECT_EQ(lists.capitals[1], "ZY");
    EXPECT_EQ(lists.notes[1], "second");
    // One index serves all the arrays, so an array of another length would pair a name with the
    // wrong fields.
    for (const wxArrayString* l : {&lists.capitals, &lists.smalls, &lists.codings, &lists.hints, &lists.notes})
        EXPECT_EQ(l->size(), 3u);
}

TEST(AlphabetFile, BlocksAreReadLeniently)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(testenv::Fixture("alphabet/fixtures/loose_blocks.dat"), false, lists));
    ASSERT_EQ(lists.size(), 2u);
    AlphabetScheme capless = lists.at(0);
    EXPECT_EQ(capless.name, "Capless");
    // The capitals are the same small Greek letters as the smalls below, U+03B1 and U+03B2, and
    // the codings have one "1" for each.
    EXPECT_EQ(capless.capitals, U(0x3B1) + U(0x3B2));
    EXPECT_EQ(capless.smalls, U(0x3B1) + U(0x3B2));
    EXPECT_EQ(capless.codings, "11");
    EXPECT_EQ(capless.notes, "");  // the notes came before the name
    AlphabetScheme twice = lists.at(1);
    EXPECT_EQ(twice.capitals, "ABCD");
}

// Separates two outcomes: three files count as not read and one without blocks counts as read, yet
// an empty list ends up with the Roman scheme in all four cases.
TEST(AlphabetFile, UnreadableFilesLeaveTheListOrRoman)
{
    QuietLog quiet;
    const AlphabetScheme english{"English", "AB", "ab", "11", "hint", ""};
    struct Case {
        const char* fixture;
        bool read;
        // Only the missing file leaves a note in the Roman scheme; for the others the note is
        // empty.
        const char* romanNotes;
    } cases[] = {
        {"alphabet/fixtures/missing.dat", false, kNoAlphabetsNote},
        {"alphabet/fixtures/malformed.dat", false, ""},
        {"alphabet/fixtures/other_root.dat", false, ""},
        {"alphabet/fixtures/no_blocks.dat", true, ""},
    };
    for (const Case& c : cases) {
        SchemeLists empty;
        wxString error;
        EXPECT_EQ(ReadSchemesFile(testenv::Fixture(c.fixture), false, empty, &error), c.read) << c.fixture;
        ASSERT_EQ(empty.size(), 1u) << c.fixture;
        AlphabetScheme roman = empty.at(0);
        EXPECT_EQ(roman.name, "Roman");
        EXPECT_EQ(roman.capitals, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(roman.smalls, "abcdefghijklmnopqrstuvwxyz");
        // Twenty-six times "1", one code for each letter.
        EXPECT_EQ(roman.codings, wxString('1', 26));
        EXPECT_EQ(roman.notes, c.romanNotes);
        // The error text is filled exactly when the read fails, so a caller can go by either.
        EXPECT_EQ(error.empty(), c.read) << c.fixture;

        // A file that cannot be read never empties a list that holds schemes.
        SchemeLists full = ListWith(english);
        ReadSchemesFile(testenv::Fixture(c.fixture), false, full);
        // The file without blocks counts as read, so this test makes no claim about the list in
        // that case.
        if (!c.read) {
            ASSERT_EQ(full.size(), 1u) << c.fixture;
            EXPECT_EQ(full.names[0], "English") << c.fixture;
        }
    }
}

// A file the program does not read (nested a million deep, declaring more
// entities than any file may, in a multi-byte encoding the program reads
// only while the file holds ASCII, past it) is refused with the line and the
// reason, and the list keeps what it held.
TEST(AlphabetFile, AFileTheProgramDoesNotReadIsRefusedWithItsReason)
{
    std::string deep = "<?xml version=\"1.0\"?>\n<kivdata>\n<block>\n", entities = "<!DOCTYPE kivdata [\n\n";
    for (int i = 0; i < 1000000; ++i)
        deep += "<notes>";
    // The <= makes one declaration more than the limit: with the 1000 named in the message, e0 to
    // e1000 are 1001 entities.
    for (int i = 0; i <= kXmlFileMaxEntities; ++i)
        entities += "<!ENTITY e" + std::to_string(i) + " 'x'>";
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"deep", deep, "line 4: elements nested too deeply"},
        {"entities", entities + "]><kivdata/>", "line 3: more than 1000 entities declared: the file is not read"},
        {"gb18030", "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<kivdata>\n<block><name>\x81\x30\x81\x30</name>",
         "line 3: the encoding GB18030 is not supported"},
    };
    const wxString dir = testenv::MakeTempDir("refused_alphabet");
    for (const auto& c : cases) {
        const wxString path = dir + "/" + c.name + ".dat";
        testenv::WriteFile(path, c.text);
        SchemeLists lists = ListWith({"English", "AB", "ab", "11", "", ""});
        wxString error;
        // Read as a merge into a list with one scheme, which must still be there alone after the
        // refusal.
        EXPECT_FALSE(ReadSchemesFile(path, true, lists, &error)) << c.name;
        EXPECT_EQ(error, wxString::Format("The alphabet file '%s', %s.", path, c.reason));
        ASSERT_EQ(lists.size(), 1u) << c.name;
        EXPECT_EQ(lists.names[0], "English") << c.name;
    }
}

// The schemes are picked for what is hard to carry in XML: an ampersand, letters outside ASCII and
// beyond U+FFFF, angle brackets, both kinds of quotes, and empty hints and notes.
TEST(AlphabetFile, WriteThenReadGivesTheSameSchemes)
{
    std::vector<AlphabetScheme> schemes = {
        {"A & B", "AB", "ab", "11", "", "notes only"},
        {"Greek", U(0x391) + U(0x392), U(0x3B1) + U(0x3B2), "11", "ISO8859_7", ""},
        {"Wide", U(0x1D400) + U(0x20000), U(0x1D41A) + U(0x20001), "1!", "<hint>", "\"quoted\" 'x'"},
    };
    wxString path = testenv::MakeTempDir("alphabet") + "/custom.dat";
    wxString error;
    ASSERT_TRUE(WriteSchemesFile(path, schemes, &error)) << error;

    std::string bytes = testenv::ReadFile(path);
    // In the name "A & B" the spaces are written as character references and the ampersand as an
    // entity.
    EXPECT_EQ(bytes.find("<alphabet>A&#32;&amp;&#32;B</alphabet>\n"), bytes.find("<alphabet>A"));
    EXPECT_NE(bytes.find("<capital>&#x391;&#x392;</capital>\n"), std::string::npos);
    EXPECT_EQ(bytes.find("<hint></hint>"), std::string::npos);  // empty hint: no line
    // The bytes are taken as unsigned: as signed char a byte above 127 would be negative and pass
    // the comparison.
    for (unsigned char ch : bytes)
        ASSERT_LT(ch, 128) << "the file holds only ASCII";

    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(path, false, lists));
    ASSERT_EQ(lists.size(), 3u);
    // The names were already in code point order when written, so index i means the same scheme on
    // both sides.
    for (size_t i = 0; i < schemes.size(); ++i) {
        AlphabetScheme s = lists.at(i);
        EXPECT_EQ(s.name, schemes[i].name);
        EXPECT_EQ(s.capitals, schemes[i].capitals);
        EXPECT_EQ(s.smalls, schemes[i].smalls);
        EXPECT_EQ(s.codings, schemes[i].codings);
        EXPECT_EQ(s.hint, schemes[i].hint);
        EXPECT_EQ(s.notes, schemes[i].notes);
    }

    // Merging the same file again replaces, never duplicates.
    ASSERT_TRUE(ReadSchemesFile(path, true, lists));
    EXPECT_EQ(lists.size(), 3u);
}

// Compares the complete text, so a change to the header, the order of the elements or a line end
// shows up here. The declared hint? and notes? are the elements a block may lack.
TEST(AlphabetFile, WritingExactHeaderAndBlock)
{
    wxString text;
    ASSERT_TRUE(FormatSchemesFile({{"X", "A", "a", "1", "h", "n"}}, text, nullptr));
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE kivdata [\n"
              "<!ELEMENT kivdata (block*)>\n"
              "<!ELEMENT block (alphabet, capital, smaller, codings, hint?, notes?)>\n"
              "<!ELEMENT alphabet (#PCDATA)>\n<!ELEMENT capital (#PCDATA)>\n"
              "<!ELEMENT smaller (#PCDATA)>\n<!ELEMENT codings (#PCDATA)>\n"
              "<!ELEMENT hint (#PCDATA)>\n<!ELEMENT notes (#PCDATA)>\n]>\n<kivdata>\n"
              "<block>\n<alphabet>X</alphabet>\n<capital>A</capital>\n<smaller>a</smaller>\n"
              "<codings>1</codings>\n<hint>h</hint>\n<notes>n</notes>\n</block>\n</kivdata>\n");
}

TEST(AlphabetFile, CharactersXmlCannotCarryAreRefused)
{
    wxString dir = testenv::MakeTempDir("alphabet-refused");
    wxString path = dir + "/custom.dat";
    // A good file stands at the path beforehand, to show that a refused write does not truncate or
    // replace it.
    testenv::WriteFile(path, "good file");
    for (unsigned long bad : {0x1ul, 0x1Ful, 0xFFFEul, 0xFFFFul}) {
        wxString error;
        // "A" and the bad character make two capitals beside two smalls and two codes, so the
        // lengths agree and the character is the only thing wrong.
        std::vector<AlphabetScheme> schemes = {{"Bad", "A" + U(bad), "ab", "11", "", ""}};
        EXPECT_FALSE(WriteSchemesFile(path, schemes, &error)) << bad;
        // The message names the scheme, which tells the user where to look when a file holds many.
        EXPECT_TRUE(error.Contains("Bad")) << error;
        EXPECT_EQ(testenv::ReadFile(path), "good file");  // the old file is untouched
    }
    wxString error;
    // A good scheme this time: the failure comes from the folder, which does not exist.
    EXPECT_FALSE(WriteSchemesFile(dir + "/no/such/folder/x.dat", {RomanScheme("")}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(AlphabetFile, ShippedFileHoldsEnglishAndRoman)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(wxString(TARVELO_SHARE_DIR) + "/kiv5.dat", false, lists));
    int english = lists.names.Index("English");
    ASSERT_NE(english, wxNOT_FOUND);
    // The index found in names is used for hints and capitals as well.
    EXPECT_EQ(lists.hints[english], "ISO8859_1 Latin");
    EXPECT_EQ(lists.capitals[english], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_NE(lists.names.Index("Roman"), wxNOT_FOUND);
    // Each name has to be strictly less than the next, which proves both the order and that no
    // name occurs twice.
    for (size_t i = 1; i < lists.size(); ++i)
        EXPECT_LT(lists.names[i - 1].compare(lists.names[i]), 0);
}

}  // namespace

namespace {

TEST(AlphabetFile, SpacesReadBackAsWritten)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(testenv::Fixture("alphabet/fixtures/leading_space.dat"), false, lists));
    EXPECT_EQ(lists.capitals[0], " A");
    EXPECT_EQ(lists.smalls[0], " a");

    // White space stands at the start, at the end or alone in each kind of field. The carriage
    // return is the hardest: an XML parser turns a bare one into a line feed, so it returns intact
    // only if it was written as a reference.
    const std::vector<AlphabetScheme> schemes = {
        {" lead", "  ", " A", ". ", "trail ", "a\tb\nc\rd"},
        {"Tab", "\t", "\n", " ", "   ", " "},
    };
    const wxString path = testenv::MakeTempDir("alphabet-spaces") + "/spaces.dat";
    ASSERT_TRUE(WriteSchemesFile(path, schemes, nullptr));
    // The list still holds the scheme of the fixture; reading without merging drops it, which
    // leaves two.
    ASSERT_TRUE(ReadSchemesFile(path, false, lists));
    ASSERT_EQ(lists.size(), 2u);
    for (size_t i = 0; i < schemes.size(); ++i) {
        const AlphabetScheme s = lists.at(i);
        const AlphabetScheme& w = schemes[i];
        // Compares the six fields at once, so a failure prints the whole scheme.
        EXPECT_EQ(std::vector<wxString>({s.name, s.capitals, s.smalls, s.codings, s.hint, s.notes}),
                  std::vector<wxString>({w.name, w.capitals, w.smalls, w.codings, w.hint, w.notes}));
    }
}

TEST(AlphabetFile, ManySchemesAreSortedWithTheLaterOfEqualNamesKept)
{
    // Written in descending order, every name twice; then merged with lists
    // that hold some of the names already.
    std::vector<AlphabetScheme> schemes;
    // Two rounds of 5000 names make 10000 blocks. The second round repeats each name with the note
    // "second", which is the one to be kept.
    for (int round = 0; round < 2; ++round)
        for (int i = 5000; i > 0; --i)
            schemes.push_back({wxString::Format("S%06d", i), "A", "a", "1", "", round ? "second" : "first"});
    const wxString path = testenv::MakeTempDir("alphabet-many") + "/many.dat";
    ASSERT_TRUE(WriteSchemesFile(path, schemes, nullptr));
    // S000002 is also in the file and gets replaced, while Alpha is not and stays: 5000 names and
    // Alpha make 5001.
    SchemeLists lists = ListWith({"S000002", "B", "b", "1", "", "old"});
    AddScheme({"Alpha", "B", "b", "1", "", "old"}, lists);
    ASSERT_TRUE(ReadSchemesFile(path, true, lists));
    ASSERT_EQ(lists.size(), 5001u);
    EXPECT_EQ(lists.names[0], "Alpha");
    EXPECT_EQ(lists.names[1], "S000001");
    // Alpha takes index 0, so the scheme S with number i stands at index i.
    EXPECT_EQ(lists.names[5000], "S005000");
    // The list had "B" for S000002 before the merge, so "A" shows that the file's block won.
    EXPECT_EQ(lists.capitals[2], "A");
    // Starts at 1 because Alpha, which the file does not hold, keeps its note "old".
    for (size_t i = 1; i < lists.size(); ++i)
        ASSERT_EQ(lists.notes[i], "second") << i;
}

}  // namespace

namespace {

TEST(AlphabetFile, MessagesComeThroughTheCatalogue)
{
    QuietLog quiet;
    // Maps the English source texts to German ones. It has to stay alive while the messages are
    // made, so it is a local of the whole test.
    testcatalog::TestCatalog catalog({
        {"The alphabet file '%s' does not exist.", "Die Alphabetdatei '%s' fehlt."},
        {"The alphabet file '%s' is not well-formed XML.", "'%s' ist kein XML."},
        {"'%s' is not an alphabet file.", "'%s' ist keine Alphabetdatei."},
        {"Cannot write the alphabet file '%s': %s.", "'%s' kann nicht geschrieben werden: %s."},
    });
    struct Case {
        const char* fixture;
        const char* message;
    } cases[] = {
        {"missing.dat", "Die Alphabetdatei '%s' fehlt."},
        {"malformed.dat", "'%s' ist kein XML.\nline 3: no element found"},
        {"other_root.dat", "'%s' ist keine Alphabetdatei."},
    };
    for (const Case& c : cases) {
        const wxString path = testenv::Fixture(wxString("alphabet/fixtures/") + c.fixture);
        SchemeLists lists;
        wxString error;
        EXPECT_FALSE(ReadSchemesFile(path, false, lists, &error));
        EXPECT_EQ(error, wxString::Format(c.message, path));
    }
    wxString error;
    // The folder "no" is never made, so the file cannot be created.
    const wxString nowhere = testenv::MakeTempDir("alphabet-nowhere") + "/no/x.dat";
    EXPECT_FALSE(WriteSchemesFile(nowhere, {RomanScheme("")}, &error));
    // Only the start is compared, since the reason after the colon depends on the system.
    EXPECT_TRUE(error.StartsWith(wxString::Format("'%s' kann nicht geschrieben werden: ", nowhere))) << error;
}

}  // namespace
