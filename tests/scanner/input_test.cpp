// The machine's input: line ends, encodings, over-long lines, locations.

#include "scanner_harness.h"

#include "scanner/kpm.h"
#include "scanner/symbol_types.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

using scantest::Harness;

std::vector<wxString> Lines(std::initializer_list<const char*> utf8)
{
    std::vector<wxString> out;
    for (const char* s : utf8)
        out.push_back(wxString::FromUTF8(s));
    return out;
}

TEST(Input, LineEndsAndTheLastLine)
{
    struct Case {
        std::string bytes;
        std::vector<wxString> lines;
    };
    const std::vector<Case> cases = {
        {"ab", Lines({"ab"})},
        {"ab\n", Lines({"ab"})},  // no empty line after the last line end
        {"", {}},
        {"\n", Lines({""})},
        {"a\rb", Lines({"a", "b"})},
        {"\r\n\n", Lines({"", ""})},
        {"a\r\nb\nc\r", Lines({"a", "b", "c"})},
    };
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    for (const Case& c : cases) {
        wxString path = scantest::WriteTemp("lines.txt", c.bytes);
        EXPECT_EQ(h.ReadLines(path), c.lines) << c.bytes;
    }
}

TEST(Input, EncodingsWithAndWithoutByteOrderMark)
{
    struct Case {
        const char* fixture;
        const char* encoding;
        std::vector<wxString> lines;
    };
    const std::vector<Case> cases = {
        {"utf8_no_bom.txt", "UTF8", Lines({"Grüße", "κόσμε"})},
        {"utf8_bom.txt", "UTF8", Lines({"Grüße", "κόσμε"})},
        {"utf16le_bom_crlf.txt", "UTF8", Lines({"Grüße", "κόσμε"})},
        {"utf16be_bom.txt", "UTF16BE", Lines({"Grüße", "κόσμε"})},
        {"cp1251_no_bom.txt", "CP1251", Lines({"Привет мир", "вторая строка"})},
        {"iso8859_7_no_bom.txt", "ISO8859_7", Lines({"Καλημέρα κόσμε", "δεύτερη γραμμή"})},
        {"cp932_no_bom.txt", "CP932", Lines({"日本語テキスト", "二行目"})},
        {"latin1_read_as_utf8.txt", "UTF8", Lines({"Grüße café"})},
        // A byte-order mark outranks the item's encoding.
        {"utf8_bom.txt", "CP1251", Lines({"Grüße", "κόσμε"})},
    };
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    for (const Case& c : cases)
        EXPECT_EQ(h.ReadLines(testenv::Fixture(wxString("scanner/fixtures/") + c.fixture), c.encoding), c.lines)
            << c.fixture << " as " << c.encoding;
}

TEST(Input, CharactersAcrossReadBuffers)
{
    // Long enough to need several reads: two-byte characters and a CR LF
    // pair fall on the edges of the reads.
    std::string bytes(65535, 'a');
    bytes += "\r\n";
    for (int i = 0; i < 70000; ++i)
        bytes += "\xC3\xA9";  // é
    bytes += "\nz";
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    std::vector<wxString> lines = h.ReadLines(scantest::WriteTemp("big.txt", bytes));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], wxString(65535, 'a'));
    EXPECT_EQ(lines[1], wxString(70000, wxUniChar(0xE9)));
    EXPECT_EQ(lines[2], "z");
}

TEST(Input, LineLongerThanTheMachineIsReadInPiecesAndReportedOnce)
{
    std::string bytes(250000, 'a');
    bytes += "\n";
    bytes += std::string(250000, 'b');
    bytes += "\nc\n";
    Harness h;
    ASSERT_TRUE(h.Compile("ABC", "abc", "111"));
    wxString path = scantest::WriteTemp("long.txt", bytes);
    std::vector<wxString> lines = h.ReadLines(path);
    ASSERT_EQ(lines.size(), 5u);
    const size_t piece = lines[0].length();
    EXPECT_EQ(piece, static_cast<size_t>(MSIZE + 1 - h.frame.m_kpm.m_inputStart));
    EXPECT_EQ(lines[0] + lines[1], wxString(250000, 'a'));
    EXPECT_EQ(lines[2] + lines[3], wxString(250000, 'b'));
    EXPECT_EQ(lines[4], "c");
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].StartsWith(path));
    // The notice names the code points a line may hold, not the cells.
    const wxString notice = wxString::Format("Line exceeds MSIZE=%d ", static_cast<int>(piece));
    EXPECT_TRUE(h.host.messages[0].Contains(notice)) << h.host.messages[0];
    EXPECT_TRUE(h.host.messages[0].Contains("a word longer than a piece is cut"));

    // The words of the cut line are all there.
    EXPECT_EQ(h.WordTexts(path).size(), 5u);

    // String input has the same bound.
    h.host.messages.clear();
    h.frame.KPMload();
    h.frame.m_kpm.KPMstringin(wxString(300000, 'a'));
    EXPECT_EQ(h.frame.m_kpm.CurrentLine().length(), piece);
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].StartsWith(notice)) << h.host.messages[0];

    // A line of just that many code points fits; one more does not.
    h.host.messages.clear();
    EXPECT_EQ(h.ReadLines(scantest::WriteTemp("full.txt", std::string(piece, 'a') + "\nc\n")).size(), 2u);
    EXPECT_TRUE(h.host.messages.empty());
    EXPECT_EQ(h.ReadLines(scantest::WriteTemp("over.txt", std::string(piece + 1, 'a') + "\nc\n")).size(), 3u);
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].Contains(notice)) << h.host.messages[0];
}

TEST(Input, LocationsOfEveryForm)
{
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    wxString dir = testenv::MakeTempDir("locations");

    // Plain paths may hold "#", "?" and ":".
    wxString odd = dir + "/odd #1?:name.txt";
    testenv::WriteFile(odd, "odd\n");
    EXPECT_EQ(h.ReadLines(odd), Lines({"odd"}));

    // "file:" URIs are percent-decoded.
    wxString spaced = dir + wxString::FromUTF8("/with space \xC3\xA9.txt");
    testenv::WriteFile(spaced, "uri\n");
    wxString uri = "file://" + dir + "/with%20space%20%C3%A9.txt";
    EXPECT_EQ(h.ReadLines(uri), Lines({"uri"}));

    // A member of a zip archive.
    wxString zip = dir + "/texts.zip";
    {
        wxFileOutputStream file(zip);
        wxZipOutputStream archive(file);
        archive.PutNextEntry("inner.txt");
        archive.Write("zipped\nlines\n", 13);
        archive.Close();
    }
    EXPECT_EQ(h.ReadLines(zip + "#zip:inner.txt"), Lines({"zipped", "lines"}));

    // Missing files and folders open as nothing, without a message.
    EXPECT_TRUE(h.ReadLines(dir + "/missing.txt").empty());
    EXPECT_TRUE(h.ReadLines(dir).empty());
    EXPECT_TRUE(h.ReadLines(zip + "#zip:missing.txt").empty());
    EXPECT_TRUE(h.host.messages.empty());
}

// Notes every location the toolkit's file system is asked to open, and opens
// none: the toolkit asks each handler in turn until one opens the location.
class FileSystemSpy : public wxFileSystemHandler {
public:
    FileSystemSpy() { wxFileSystem::AddHandler(this); }
    ~FileSystemSpy() override { wxFileSystem::RemoveHandler(this); }
    bool CanOpen(const wxString& location) override
    {
        asked.push_back(location);
        return false;
    }
    wxFSFile* OpenFile(wxFileSystem&, const wxString&) override { return nullptr; }
    std::vector<wxString> asked;
};

// A member's name is only ever a member's name: a location of a member of an
// existing archive reads that member or nothing, however the name or a
// location written by hand continues. Such a location never reaches the
// toolkit's file system, which reads a file that is no archive as one and
// reports its errors in a window of its own.
// A file address is read as UTF-8 with its escapes decoded; a "%" before
// anything but two hexadecimal digits (a character beyond ASCII too) stays
// as it is.
TEST(Input, FileAddressesDecodeOnlyTheirEscapes)
{
    const struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:/home/a/%C3%A9.txt", "/home/a/\xC3\xA9.txt"},
        {"file:///home/a/%20b.txt", "/home/a/ b.txt"},
        {"file://host/home/a.txt", "/home/a.txt"},
        {"file:/home/a/%\xC3\xA9.txt", "/home/a/%\xC3\xA9.txt"},
        {"file:/home/a/%4\xC3\xA9.txt", "/home/a/%4\xC3\xA9.txt"},
        {"file:/home/a/%\xE6\x97\xA5%\xF0\x9F\x98\x80", "/home/a/%\xE6\x97\xA5%\xF0\x9F\x98\x80"},
        {"file:/home/a/%", "/home/a/%"},
        {"file:/home/a/%zz%4", "/home/a/%zz%4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUriToPath(wxString::FromUTF8(c.uri)), wxString::FromUTF8(c.path)) << c.uri;
}

TEST(Input, AZipMemberLocationReadsThatMemberOrNothing)
{
    Harness h;
    FileSystemSpy toolkit;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    const wxString dir = testenv::MakeTempDir("member_names");
    const wxString local = dir + "/local.txt";
    testenv::WriteFile(local, "local\n");
    const wxString zip = dir + "/texts.zip";
    {
        wxFileOutputStream file(zip);
        wxZipOutputStream archive(file);
        archive.PutNextEntry("a#file:" + local);
        archive.Write("member\n", 7);
        archive.PutNextEntry("plain.txt");
        archive.Write("plain\n", 6);
        archive.Close();
    }
    struct Case {
        wxString location;
        std::vector<wxString> lines;
    };
    const Case cases[] = {
        {zip + "#zip:a#file:" + local, Lines({"member"})},
        {"file://" + zip + "#zip:a#file:" + local, Lines({"member"})},
        {zip + "#zip:plain.txt", Lines({"plain"})},
        {zip + "#ZIP:plain.txt", Lines({"plain"})},
        // Written by hand: no member has these names.
        {zip + "#zip:plain.txt#file:" + local, {}},
        {zip + "#zip:a#zip:b#file:" + local, {}},
        {zip + "#zip:#file:" + local, {}},
        {zip + "#zip:", {}},
        {local + "#zip:", {}},
        {"#zip:" + local, {}},
        {dir + "/missing.zip#zip:a#file:" + local, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.ReadLines(c.location), c.lines) << c.location;
        EXPECT_TRUE(toolkit.asked.empty()) << c.location << " reached " << toolkit.asked.front();
        toolkit.asked.clear();
    }
    EXPECT_TRUE(h.host.messages.empty());
}

TEST(Input, StringInputEndsAtTheFirstNul)
{
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    h.frame.KPMload();
    h.frame.codetype = 7;
    wxString text = "a b\n";
    h.frame.m_kpm.KPMstringin(text);
    EXPECT_EQ(h.frame.m_kpm.CurrentLine(), text);
    EXPECT_EQ(h.frame.codetype, 0);
    wxString withNul = "ab";
    withNul += wxUniChar(0);
    withNul += "cd";
    h.frame.m_kpm.KPMstringin(withNul);
    EXPECT_EQ(h.frame.m_kpm.CurrentLine().length(), 3u);
}

}  // namespace
