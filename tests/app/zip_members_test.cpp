// Archives as other programs make them (the fixtures are written by Python's
// zipfile): File > Open offers, and the examples unpacker writes, only the
// ordinary texts, however the archive is laid out and whatever the names'
// encoding. This file also runs under the C locale (see CMakeLists.txt).

#include "app/examples_archive.h"
#include "app/zip_members.h"
#include "projectdialogs/project_dialog_logic.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Layout {
    const char* what;
    const char* fixture;
    std::string before;  // bytes in front of the archive
    wxString offered;    // the members File > Open offers, comma-separated
};

TEST(ZipMembers, OnlyOrdinaryMembersAreOfferedOrUnpackedInEveryLayout)
{
    const Layout layouts[] = {
        {"as written", "hostile_members.zip", "", "one.txt,sub/two.txt"},
        // A self-extracting archive: the directory's offsets count from
        // the archive's own start, not the file's.
        {"behind a program", "hostile_members.zip", "#!/bin/sh\nexit 0\n" + std::string(1000, 'x'),
         "one.txt,sub/two.txt"},
        // The directory found through the zip64 end records only: what
        // cannot be looked at is not taken.
        {"zip64", "hostile_members_zip64.zip", "", ""},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const wxString dir = testenv::MakeTempDir("zip_members");
        const wxString archive = dir + "/archive.zip";
        testenv::WriteFile(archive, layout.before + testenv::ReadFile(testenv::Fixture(
                                                        wxString("projectdialogs/fixtures/") + layout.fixture)));

        wxArrayString members;
        wxString error;
        ASSERT_TRUE(ZipTextMembers(archive, members, error)) << error;
        for (wxString& member : members)
            member = member.AfterFirst('#').AfterFirst(':');
        EXPECT_EQ(wxJoin(members, ',').utf8_string(), layout.offered.utf8_string());

        UnpackReport report;
        wxFileName::Mkdir(dir + "/target", wxS_DIR_DEFAULT, 0);
        ASSERT_EQ(UnpackArchive(archive, dir + "/target", report), UnpackResult::Done);
        wxArrayString written;
        wxDir::GetAllFiles(dir, &written, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        written.Remove(archive);
        for (wxString& file : written)
            file = file.Mid(dir.length() + 1);
        written.Sort();
        wxString expected;
        for (const wxString& member : wxSplit(layout.offered, ',', '\0'))
            expected << (expected.empty() ? "" : ",") << "target/" << member;
        EXPECT_EQ(wxJoin(written, ',').utf8_string(), expected.utf8_string());
        EXPECT_TRUE(report.failed.empty()) << wxJoin(report.failed, ',');
    }
}

// An archive cut short anywhere, or whose end record points at a directory
// shorter than one signature, is no archive; its bytes are read only within
// what the file holds (the sanitizer build reports any read past them).
TEST(ZipMembers, TruncatedArchivesAreNotArchives)
{
    const wxString dir = testenv::MakeTempDir("truncated");
    const wxString whole = dir + "/whole.zip";
    {
        wxFFileOutputStream file(whole);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("sub/one.txt");
        zip.Write("one\n", 4);
        zip.Close();
    }
    const std::string bytes = testenv::ReadFile(whole);
    wxArrayString members;
    wxString error;
    ASSERT_TRUE(ZipTextMembers(whole, members, error)) << error;
    ASSERT_EQ(members.size(), 1u);

    std::vector<std::string> archives;
    // The end record, at offset 3, says the directory is the 3 bytes at 0.
    archives.push_back(std::string("PK\x01PK\x05\x06\0\0\0\0\x01\0\x01\0\x03\0\0\0\0\0\0\0\0\0", 25));
    for (size_t length = 0; length < bytes.size(); ++length)
        archives.push_back(bytes.substr(0, length));
    for (const std::string& archive : archives) {
        SCOPED_TRACE(archive.size());
        const wxString path = dir + "/cut.zip";
        testenv::WriteFile(path, archive);
        EXPECT_FALSE(ZipTextMembers(path, members, error));
        EXPECT_EQ(error, "'" + path + "' is not a zip archive.");
        EXPECT_TRUE(members.empty());
    }
}

// The whole text of a member opened by its name, or "(none)".
std::string MemberText(const wxString& archive, const wxString& name)
{
    std::unique_ptr<wxInputStream> stream = OpenZipMember(archive, name);
    if (!stream)
        return "(none)";
    std::string text;
    char buffer[256];
    while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
        text.append(buffer, stream->LastRead());
    return text;
}

// The members opened by name, one after another as the texts of a project
// are: the ordinary ones read whole, in whichever order, also behind a
// program's bytes; the others, and names no member has, open nothing.
TEST(ZipMembers, OnlyOrdinaryMembersOpenByNameInEveryLayout)
{
    const std::string fixture = testenv::ReadFile(testenv::Fixture("projectdialogs/fixtures/hostile_members.zip"));
    const std::pair<const char*, std::string> layouts[] = {
        {"as written", ""},
        {"behind a program", "#!/bin/sh\nexit 0\n" + std::string(1000, 'x')},
    };
    const std::pair<const char*, const char*> members[] = {
        {"sub/two.txt", "two"},   {"one.txt", "one"},       {"./one.txt", "one"},    {"sub/two.txt", "two"},
        {"abs.txt", "(none)"},    {"/abs.txt", "(none)"},   {"../up.txt", "(none)"}, {"up.txt", "(none)"},
        {"link.txt", "(none)"},   {"device.txt", "(none)"}, {"pipe.txt", "(none)"},  {"\u03b6.txt", "(none)"},
        {"\u03bb.txt", "(none)"}, {"sub", "(none)"},        {"sub/", "(none)"},      {"three.txt", "(none)"},
    };
    for (const auto& [what, before] : layouts) {
        SCOPED_TRACE(what);
        const wxString archive = testenv::MakeTempDir("open_members") + "/archive.zip";
        testenv::WriteFile(archive, before + fixture);
        for (const auto& [name, text] : members)
            EXPECT_EQ(MemberText(archive, wxString::FromUTF8(name)), text) << name;
    }
}

// A user reads the members of an archive, rewrites the archive (a member
// changed, one gone, one new, the archive's size the same) and reads them
// again: the second pass reads the archive as it is now.
TEST(ZipMembers, AnArchiveRewrittenBetweenTwoPassesIsReadAnew)
{
    const wxString archive = testenv::MakeTempDir("rewritten") + "/texts.zip";
    auto write = [&](const std::vector<std::pair<const char*, const char*>>& members) {
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        for (const auto& [name, text] : members) {
            zip.PutNextEntry(name, wxDateTime(1, wxDateTime::Jan, 2026));
            zip.Write(text, strlen(text));
        }
        zip.Close();
    };
    write({{"a.txt", "first"}, {"b.txt", "other"}});
    const wxFileName file(archive);
    const wxDateTime written = file.GetModificationTime();
    const size_t size = testenv::ReadFile(archive).size();
    EXPECT_EQ(MemberText(archive, "a.txt"), "first");
    EXPECT_EQ(MemberText(archive, "b.txt"), "other");
    EXPECT_EQ(MemberText(archive, "c.txt"), "(none)");

    write({{"a.txt", "again"}, {"c.txt", "third"}});
    ASSERT_EQ(testenv::ReadFile(archive).size(), size);
    const wxDateTime edited = written + wxTimeSpan::Seconds(10);
    ASSERT_TRUE(wxFileName(archive).SetTimes(nullptr, &edited, nullptr));
    EXPECT_EQ(MemberText(archive, "a.txt"), "again");
    EXPECT_EQ(MemberText(archive, "b.txt"), "(none)");
    EXPECT_EQ(MemberText(archive, "c.txt"), "third");
}

// Little-endian fields of zip records, read and written in place.
uint32_t Get(const std::string& bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

void Put(std::string& bytes, size_t at, int width, uint32_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes.at(at + i) = static_cast<char>(value & 0xFF);
}

// Where the directory entry of the member `name` starts.
size_t DirectoryEntry(const std::string& zip, const std::string& name)
{
    for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 1))
        if (zip.compare(at + 46, Get(zip, at + 28, 2), name) == 0)
            return at;
    throw std::runtime_error("no member " + name);
}

// A member's text is read only as the archive's directory describes it:
// stored or deflated, exactly as long as it says, with its CRC; anything
// else ends in a read error (the reader tells the user), or opens nothing
// when the member cannot be read at all. Its local header's own name and
// extra field lengths place its data.
TEST(ZipMembers, AMembersTextIsReadOnlyAsTheDirectoryDescribesIt)
{
    std::string text;
    for (int line = 0; text.size() < 150000; ++line)
        text += "line " + std::to_string(line * 7919 % 100003) + " of a text long enough for several reads\n";
    std::string whole;
    {
        const wxString path = testenv::MakeTempDir("member_data") + "/whole.zip";
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        for (const auto& [name, stored, data] :
             {std::tuple("empty-stored.txt", true, std::string()),
              std::tuple("empty-deflated.txt", false, std::string()), std::tuple("stored.txt", true, text),
              std::tuple("deflated.txt", false, text)}) {
            auto* entry = new wxZipEntry(name);
            entry->SetMethod(stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
            zip.PutNextEntry(entry);
            zip.Write(data.data(), data.size());
        }
        zip.Close();
        file.Close();
        whole = testenv::ReadFile(path);
    }
    const std::string damaged = "(damaged)", none = "(none)";
    // Each mutation gets the archive's bytes and the offsets of the member's
    // directory entry and local header.
    using Mutation = std::function<void(std::string&, size_t, size_t)>;
    const Mutation asWritten = [](std::string&, size_t, size_t) {};
    const struct {
        const char* what;
        const char* member;
        Mutation mutate;
        std::string expected;
    } rows[] = {
        {"stored", "stored.txt", asWritten, text},
        {"deflated", "deflated.txt", asWritten, text},
        {"empty, stored", "empty-stored.txt", asWritten, ""},
        {"empty, deflated", "empty-deflated.txt", asWritten, ""},
        {"stored, a byte of the text changed", "stored.txt",
         [](std::string& zip, size_t, size_t local) { zip.at(local + 30 + Get(zip, local + 26, 2) + 5000) ^= 1; },
         damaged},
        {"deflated, a byte of the data changed", "deflated.txt",
         [](std::string& zip, size_t, size_t local) { zip.at(local + 30 + Get(zip, local + 26, 2) + 100) ^= 0x55; },
         damaged},
        {"deflated, another CRC", "deflated.txt",
         [](std::string& zip, size_t dir, size_t) { Put(zip, dir + 16, 4, Get(zip, dir + 16, 4) ^ 1); }, damaged},
        {"deflated, one byte shorter than it inflates to", "deflated.txt",
         [](std::string& zip, size_t dir, size_t) { Put(zip, dir + 24, 4, Get(zip, dir + 24, 4) - 1); }, damaged},
        {"deflated, one byte longer than it inflates to", "deflated.txt",
         [](std::string& zip, size_t dir, size_t) { Put(zip, dir + 24, 4, Get(zip, dir + 24, 4) + 1); }, damaged},
        {"deflated, its data cut short", "deflated.txt",
         [](std::string& zip, size_t dir, size_t) { Put(zip, dir + 20, 4, Get(zip, dir + 20, 4) / 2); }, damaged},
        {"stored, one byte shorter", "stored.txt",
         [](std::string& zip, size_t dir, size_t) {
             Put(zip, dir + 20, 4, Get(zip, dir + 20, 4) - 1);
             Put(zip, dir + 24, 4, Get(zip, dir + 24, 4) - 1);
         },
         damaged},
        {"encrypted", "stored.txt", [](std::string& zip, size_t dir, size_t) { zip.at(dir + 8) |= 1; }, none},
        {"another method", "deflated.txt", [](std::string& zip, size_t dir, size_t) { Put(zip, dir + 10, 2, 12); },
         none},
        {"no local header where the directory says", "stored.txt",
         [](std::string& zip, size_t, size_t local) { zip.at(local + 2) = 'X'; }, none},
        // The last member: eight bytes more of extra field in its local
        // header than in the directory, and the directory moved after them.
        {"a longer local extra field", "deflated.txt",
         [](std::string& zip, size_t dir, size_t local) {
             const size_t extra = local + 30 + Get(zip, local + 26, 2);
             Put(zip, local + 28, 2, Get(zip, local + 28, 2) + 8);
             zip.insert(extra, std::string("\xfe\xca\x04\0abcd", 8));
             ASSERT_LT(extra, dir);
             const size_t end = zip.rfind("PK\x05\x06");
             Put(zip, end + 16, 4, Get(zip, end + 16, 4) + 8);
         },
         text},
    };
    const wxString dir = testenv::MakeTempDir("member_data");
    int row = 0;
    for (const auto& [what, member, mutate, expected] : rows) {
        SCOPED_TRACE(what);
        std::string zip = whole;
        const size_t entry = DirectoryEntry(zip, member);
        mutate(zip, entry, Get(zip, entry + 42, 4));
        // A new name for each, so no kept directory stands in for it.
        const wxString archive = dir + wxString::Format("/archive%d.zip", ++row);
        testenv::WriteFile(archive, zip);

        std::unique_ptr<wxInputStream> stream = OpenZipMember(archive, member);
        if (!stream) {
            EXPECT_EQ(none, expected);
            continue;
        }
        std::string read;
        char buffer[4096];
        while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
            read.append(buffer, stream->LastRead());
        if (expected == damaged) {
            EXPECT_EQ(stream->GetLastError(), wxSTREAM_READ_ERROR);
        } else {
            EXPECT_EQ(stream->GetLastError(), wxSTREAM_EOF);
            EXPECT_EQ(read.size(), expected.size());
            EXPECT_TRUE(read == expected);
            EXPECT_EQ(stream->GetLength(), wxFileOffset(expected.size()));
        }
    }
}

// The bytes of an archive of these members as the toolkit writes them,
// stored or deflated.
std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& members, bool deflated)
{
    const wxString path = testenv::MakeTempDir("made") + "/made.zip";
    {
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        for (const auto& [name, text] : members) {
            auto* entry = new wxZipEntry(name, wxDateTime(1, wxDateTime::Jan, 2026));
            entry->SetMethod(deflated ? wxZIP_METHOD_DEFLATE : wxZIP_METHOD_STORE);
            zip.PutNextEntry(entry);
            zip.Write(text.data(), text.size());
        }
        zip.Close();
    }
    return testenv::ReadFile(path);
}

// What a user gets of an archive: the members File > Open offers (or its
// message), the text of each member named, opened as a project's item is,
// and what the examples unpacker makes of it.
std::string Outcome(const std::string& zip, const std::vector<std::string>& names)
{
    const wxString dir = testenv::MakeTempDir("outcome");
    const wxString archive = dir + "/archive.zip";
    testenv::WriteFile(archive, zip);
    wxArrayString offered;
    wxString error;
    std::string outcome;
    if (ZipTextMembers(archive, offered, error)) {
        for (const wxString& location : offered)
            outcome += location.AfterFirst('#').AfterFirst(':').utf8_string() + ",";
    } else {
        outcome += error.utf8_string();
        outcome.replace(outcome.find(archive.utf8_string()), archive.length(), "ARCHIVE");
    }
    for (const std::string& name : names)
        outcome += " " + name + "=" + MemberText(archive, name);
    UnpackReport report;
    wxFileName::Mkdir(dir + "/target", wxS_DIR_DEFAULT, 0);
    outcome += UnpackArchive(archive, dir + "/target", report) == UnpackResult::NotAnArchive
                   ? " unpacked: none"
                   : wxString::Format(" unpacked: %d", report.written).utf8_string();
    return outcome;
}

const char kRefused[] =
    "'ARCHIVE' is refused: members of this zip archive share their data, as only a damaged or hostile archive "
    "has them.";

// Many directory entries over the data of one member (a "zip bomb": each
// entry would unpack the same text again) are refused whole at once: one
// message, and no member opens or is unpacked.
TEST(ZipMembers, ManyEntriesOverTheDataOfOneAreRefusedWhole)
{
    std::string text;
    while (text.size() < 100000)
        text += "the same text read again and again ";
    const wxString made = testenv::MakeTempDir("bomb") + "/bomb.zip";
    testenv::WriteZipOfOverlappingMembers(made, text, 3000);
    EXPECT_EQ(Outcome(testenv::ReadFile(made), {"t1.txt", "t3000.txt", "text.txt"}),
              std::string(kRefused) + " t1.txt=(none) t3000.txt=(none) text.txt=(none) unpacked: none");
    // One entry alone over the same data is an ordinary archive.
    testenv::WriteZipOfOverlappingMembers(made, text, 1);
    EXPECT_EQ(Outcome(testenv::ReadFile(made), {"t1.txt"}), "t1.txt, t1.txt=" + text + " unpacked: 1");
}

// Where the directory places the members decides, not the order of its
// entries: each member's local header and data must end before the next
// member's local header begins (sizes and offsets also as a zip64 extra
// field gives them).
TEST(ZipMembers, MembersWhoseBytesOverlapRefuseTheirArchive)
{
    const std::string whole = ArchiveOf({{"a.txt", "alpha text"}, {"b.txt", "beta text"}, {"c.txt", "gamma"}}, false);
    using Mutation = std::function<void(std::string&)>;
    auto offsetOf = [](const std::string& zip, const std::string& name) {
        return Get(zip, DirectoryEntry(zip, name) + 42, 4);
    };
    // Moves c.txt's offset into a zip64 extra field of its directory entry.
    auto zip64Offset = [&](std::string& zip, uint32_t offset) {
        const size_t entry = DirectoryEntry(zip, "c.txt");
        const size_t extra = entry + 46 + 5;
        std::string field("\x01\0\x08\0", 4);
        field += std::string(8, '\0');
        Put(field, 4, 4, offset);
        zip.insert(extra + Get(zip, entry + 30, 2), field);
        Put(zip, entry + 30, 2, Get(zip, entry + 30, 2) + 12);
        Put(zip, entry + 42, 4, 0xFFFFFFFFu);
        const size_t end = zip.rfind("PK\x05\x06");
        Put(zip, end + 12, 4, Get(zip, end + 12, 4) + 12);
    };
    const std::string all = " a.txt=alpha text b.txt=beta text c.txt=gamma unpacked: 3";
    const std::string none = " a.txt=(none) b.txt=(none) c.txt=(none) unpacked: none";
    const struct {
        const char* what;
        Mutation mutate;
        std::string expected;
    } rows[] = {
        {"as written", [](std::string&) {}, "a.txt,b.txt,c.txt," + all},
        {"the directory in the other order",
         [&](std::string& zip) {
             const size_t a = DirectoryEntry(zip, "a.txt"), b = DirectoryEntry(zip, "b.txt"),
                          c = DirectoryEntry(zip, "c.txt");
             const size_t end = zip.rfind("PK\x05\x06");
             const std::string reversed = zip.substr(c, end - c) + zip.substr(b, c - b) + zip.substr(a, b - a);
             zip.replace(a, end - a, reversed);
         },
         "c.txt,b.txt,a.txt," + all},
        {"two entries at one local header",
         [&](std::string& zip) { Put(zip, DirectoryEntry(zip, "c.txt") + 42, 4, offsetOf(zip, "a.txt")); },
         kRefused + none},
        {"a local header inside another member's data",
         [&](std::string& zip) { Put(zip, DirectoryEntry(zip, "b.txt") + 42, 4, offsetOf(zip, "a.txt") + 30 + 5 + 2); },
         kRefused + none},
        {"a member's data one byte into the next local header",
         [&](std::string& zip) {
             const size_t a = DirectoryEntry(zip, "a.txt");
             Put(zip, a + 20, 4, offsetOf(zip, "b.txt") - offsetOf(zip, "a.txt") - 30 - 5 + 1);
         },
         kRefused + none},
        {"a zip64 offset at another member's header",
         [&](std::string& zip) { zip64Offset(zip, offsetOf(zip, "b.txt")); }, kRefused + none},
        {"a zip64 offset at the member's own header",
         [&](std::string& zip) { zip64Offset(zip, offsetOf(zip, "c.txt")); }, "a.txt,b.txt,c.txt," + all},
    };
    for (const auto& [what, mutate, expected] : rows) {
        SCOPED_TRACE(what);
        std::string zip = whole;
        mutate(zip);
        EXPECT_EQ(Outcome(zip, {"a.txt", "b.txt", "c.txt"}), expected);
    }
}

}  // namespace
