// The import of previous-format project files: a whole file converted and
// read back, refused document types, files without a document type, two
// file paths on one line, and the name of the new file.

#include "app/shell_state.h"
#include "project/kiv4_import.h"
#include "project/project_file.h"
#include "project/font_host.h"
#include "support/test_env.h"
#include "support/user_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filename.h>

namespace {

// The table sits in a function-local static, so it is filled once, on the first call, and the
// reference stays good for the rest of the run. An array cannot be returned by value, hence the
// reference to all 256 entries, the form in which the import functions are given it.
const wxString (&Charsets())[256]
{
    static ShellState shell = [] {
        ShellState s;
        s.FillCodePageTable();
        return s;
    }();
    return shell.m_charsetEncodingNames;
}

// Puts a newline after each line, the last one too: Join({"a", "b"}) gives "a\nb\n". The expected
// texts are compared whole, so a converter that dropped the final newline would fail.
std::string Join(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// The body shared by the old file and the converted one: lines that the
// conversion leaves alone.
#define SCANNING_RULES_TAIL                                                                   \
    "<bold>False</bold>", "<italic>False</italic>", "<name>Courier&#32;New</name>",          \
        "<size>12</size>", "<strikethru>False</strikethru>", "<underline>False</underline>", \
        "<weight>400</weight>", "</msfont>", "<buildvocabcheck>1</buildvocabcheck>",           \
        "<capitaloption>separate</capitaloption>", "<map>0123456</map>",                      \
        "<alphabet>Russian</alphabet>"

// Ends with <reflist> still open: whoever uses it must supply the rows and the closing tag. The
// two macros are separate because <capital> and <smaller> stand between them, and these differ
// between the old and the converted text.
#define SCANNING_RULES_REST                                                                 \
    "<codings>11</codings>", "<referoption>type1</referoption>", "<begin>&lt;</begin>",    \
        "<end>&gt;</end>", "<eol>/</eol>", "<join></join>", "<endhyphen></endhyphen>",      \
        "<sentence></sentence>", "<rmkey></rmkey>", "<rmcontext></rmcontext>",              \
        "<begincomment>((</begincomment>", "<endcomment>))</endcomment>", "<reflist>"

const std::string kOldProject = Join({
    "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>",
    "<!DOCTYPE kiv [",
    "<!ELEMENT kiv (parameters, distributions, vocabularies)>",
    "<!ATTLIST kiv producedby CDATA #REQUIRED>",
    "]>",
    "<kiv producedby=\"kiv4.0\">",
    "<parameters>",
    "<project>",
    "<title>&#192;&#193;&#32;old</title>",
    "<date>1&#32;May&#32;2004</date>",
    "<time>10:00:00</time>",
    "<os>Windows</os>",
    "<filecount>2</filecount>",
    "<filelist>",
    "<filepath>/texts/a.txt</filepath>",
    "  <filepath>/texts/b.txt</filepath>",
    "</filelist>",
    "<totallinecount>1</totallinecount>",
    "<totalline>1</totalline>",
    "<wordcount>2</wordcount>",
    "<vocabcount>2</vocabcount>",
    "<maxwordwidth>2</maxwordwidth>",
    "<maxdigits>1</maxdigits>",
    "<rcount>0</rcount>",
    "</project>",
    "<scanningrules>",
    "<msfont>",
    "  <charset>204</charset>",
    SCANNING_RULES_TAIL,
    "<capital>&#192;&#193;</capital>",
    "  <smaller>&#224;&#225;</smaller>",
    SCANNING_RULES_REST,
    "<row><symbol>A</symbol><maxlength>1</maxlength><value>&#192;</value><meaning>&#60;&#193;&#62;</meaning></row>",
    "</reflist>",
    "<refsused>A</refsused>",
    "<others>&#171;</others>",
    "</scanningrules>",
    "</parameters>",
    "<distributions>",
    "<distribution>",
    "<d><a>65</a><b>12</b></d>",
    "<d><a>60</a><b>1</b></d>",
    "",
    "  <d><a>233</a><b>2</b></d>",
    "&#0;",
    "<d><a>224</a><b>3</b></d>",
    "<d><a>193</a><b>5</b></d>",
    "<d><a>8364</a><b>4</b></d>",
    "</distribution>",
    "</distributions>",
    "<vocabularies>",
    "<vocabulary>",
    "<e><w>&#192;&#224;</w><f>1</f></e>",
    "<e><w>?\?\?\?</w><f>1</f></e>",
    "</vocabulary>",
    "</vocabularies>",
    "</kiv>",
});

// Numbers from 128 to 255 in converted elements go through the charset's code page: 192 becomes
// U+0410 and 233 becomes U+0439, while 8364 is already Unicode and is written as 20AC. <others>
// keeps its &#171; as it was. In the symbols, 224 is the first of the <smaller> letters and gets 1
// and 1, 193 is the second of the <capital> ones and gets 2 and 2, and symbols in neither list get
// zeros. The &#0; line leaves an empty line, so the line count does not change.
const std::string kConverted = Join({
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<!DOCTYPE kiv5 [",
    "<!ELEMENT kiv5 (parameters, distributions, vocabularies)>",
    "<!ATTLIST kiv5 producedby CDATA #REQUIRED>",
    "]>",
    "<kiv5 producedby=\"kiv5.0\">",
    "<parameters>",
    "<project>",
    "<title>&#x410;&#x411;&#32;old</title>",
    "<date>1&#32;May&#32;2004</date>",
    "<time>10:00:00</time>",
    "<os>Windows</os>",
    "<urlcount>2</urlcount>",
    "<urllist>",
    "<url enc=\"CP1251\">file:/texts/a.txt</url>",
    "  <url enc=\"CP1251\">file:/texts/b.txt</url>",
    "</urllist>",
    "<totallinecount>1</totallinecount>",
    "<totalline>1</totalline>",
    "<wordcount>2</wordcount>",
    "<vocabcount>2</vocabcount>",
    "<maxwordwidth>2</maxwordwidth>",
    "<maxdigits>1</maxdigits>",
    "<rcount>0</rcount>",
    "</project>",
    "<scanningrules>",
    "<msfont>",
    "  <charset>204</charset>",
    SCANNING_RULES_TAIL,
    "<capital>&#x410;&#x411;</capital>",
    "<smaller>&#x430;&#x431;</smaller>",
    SCANNING_RULES_REST,
    "<row><symbol>A</symbol><maxlength>1</maxlength><value>&#x410;</value><meaning>&lt;&#x411;&gt;</meaning></row>",
    "</reflist>",
    "<refsused>A</refsused>",
    "<others>&#171;</others>",
    "</scanningrules>",
    "</parameters>",
    "<distributions>",
    "<symbols>",
    "<g><s>A</s><h>0</h><i>0</i><j>12</j></g>",
    "<g><s>&lt;</s><h>0</h><i>0</i><j>1</j></g>",
    "",
    "<g><s>&#x439;</s><h>0</h><i>0</i><j>2</j></g>",
    "",
    "<g><s>&#x430;</s><h>1</h><i>1</i><j>3</j></g>",
    "<g><s>&#x411;</s><h>2</h><i>2</i><j>5</j></g>",
    "<g><s>&#x20AC;</s><h>0</h><i>0</i><j>4</j></g>",
    "</symbols>",
    "</distributions>",
    "<vocabularies>",
    "<vocabulary>",
    "<e><w>&#x410;&#x430;</w><f>1</f></e>",
    "<e><w>?\?\?\?</w><f>1</f></e>",
    "</vocabulary>",
    "</vocabularies>",
    "</kiv5>",
});

// Writes the text unchanged to <name>.kiv in a temporary folder and returns the path. The import
// target lies in the same folder, so callers can look there for a result, or for the lack of one.
wxString WriteOld(const wxString& name, const std::string& text)
{
    const wxString path = testenv::MakeTempDir("kiv4_" + name) + "/" + name + ".kiv";
    testenv::WriteFile(path, text);
    return path;
}

TEST(Kiv4Import, WholeFileConvertedAndReadable)
{
    const wxString old = WriteOld("old", kOldProject);
    // The new name has a 5 before the extension, old.kiv giving old5.kiv, so the old file and its
    // conversion can stand side by side.
    const wxString target = Kiv4ImportTarget(old);
    EXPECT_TRUE(target.EndsWith("/old5.kiv")) << target;
    wxString encoding, error;
    ASSERT_TRUE(ConvertKiv4Project(old, target, Charsets(), encoding, error)) << error;
    // Charset 204 decides the encoding, not the windows-1252 of the XML declaration. The same name
    // appears in the enc attribute of each converted url.
    EXPECT_EQ(encoding, "CP1251");
    EXPECT_EQ(testenv::ReadFile(target), kConverted);
    EXPECT_EQ(testenv::ReadFile(old), kOldProject) << "the old file is never changed";

    // Matching the expected bytes does not prove that the project reader accepts them, so the
    // converted file is also read by the real reader, starting from a cleared record.
    FontHost host;
    ProjectFileReadContext context;
    context.host = &host;
    ProjectFileContents in;
    ClearProjectRecord(in.record);
    ASSERT_TRUE(ReadProjectFile(target, context, in)) << in.failure;
    EXPECT_EQ(in.record.title, wxString::FromUTF8("АБ old"));
    // An ASSERT, because enc[1] is read next and would be out of range in a shorter list.
    ASSERT_EQ(in.record.urllist.size(), 2u);
    EXPECT_EQ(in.record.enc[1], "CP1251");
    EXPECT_EQ(in.record.capital, wxString::FromUTF8("АБ"));
    EXPECT_EQ(in.record.refValue[int('A')], wxString::FromUTF8("А"));
    // The old file has &#60; and &#62; around the letter. They must come out as &lt; and &gt;,
    // since bare signs would be taken for markup, and the reader then gives back "<Б>".
    EXPECT_EQ(in.record.refMeaning[int('A')], wxString::FromUTF8("<Б>"));
}

// Runs short texts through the converter, most of them without a whole project around them.
// Conversion works line by line, so even a lone line of file paths is converted, while a document
// of another type is refused and leaves no new file.
TEST(Kiv4Import, DocumentTypesAndLines)
{
    struct Case {
        const char* name;
        std::string old;
        bool converted;
        std::string expected;
    };
    // A text without a charset gets UTF8 as its encoding. Of two file paths on one line only the
    // first becomes a url; the second stays as it was, and the last row pins this down.
    const Case cases[] = {
        {"current format refused", Join({"<!DOCTYPE kiv5 [", "]>", "<kiv5 producedby=\"kiv5.0\">", "</kiv5>"}),
         false, ""},
        {"current format without document type refused",
         Join({"<?xml version=\"1.0\"?>", "<kiv5 producedby=\"kiv5.0\">", "</kiv5>"}), false, ""},
        {"other document refused", Join({"<!doctype html>", "<html></html>"}), false, ""},
        {"no document type", Join({"<kiv producedby=\"kiv4.0\">", "<filepath>/a.txt</filepath>", "</kiv>"}), true,
         Join({"<kiv5 producedby=\"kiv5.0\">", "<url enc=\"UTF8\">file:/a.txt</url>", "</kiv5>"})},
        {"two file paths on one line",
         Join({"<filepath>/a.txt</filepath><filepath>/b.txt</filepath>"}), true,
         Join({"<url enc=\"UTF8\">file:/a.txt</url><filepath>/b.txt</filepath>"})},
    };
    for (const Case& c : cases) {
        const wxString old = WriteOld("case", c.old);
        const wxString target = Kiv4ImportTarget(old);
        // The cases share one file name, so a target left from before is removed first. Otherwise
        // a refused case could find an earlier conversion and fail on the check that nothing was
        // written.
        wxRemoveFile(target);
        wxString encoding, error;
        EXPECT_EQ(ConvertKiv4Project(old, target, Charsets(), encoding, error), c.converted) << c.name;
        if (c.converted) {
            EXPECT_EQ(testenv::ReadFile(target), c.expected) << c.name;
        } else {
            // The whole message is compared, path and line break included, so a change of its
            // wording has to be made here too.
            EXPECT_EQ(error, old + "\n is not an KIV4 project file") << c.name;
            EXPECT_FALSE(wxFileName::Exists(target)) << c.name;
        }
    }
}

// The two ways the file system can stop a conversion: there is no old file to read, or the folder
// for the new file does not exist. Both must return false and leave a text in error.
TEST(Kiv4Import, UnreadableOldAndUnwritableNewFile)
{
    const wxString dir = testenv::MakeTempDir("kiv4_fail");
    wxString encoding, error;
    EXPECT_FALSE(ConvertKiv4Project(dir + "/missing.kiv", dir + "/missing5.kiv", Charsets(), encoding, error));
    EXPECT_FALSE(error.empty());
    const wxString old = WriteOld("unwritable", Join({"<kiv producedby=\"kiv4.0\">", "</kiv>"}));
    // Emptied so that the text checked next can only come from the second call.
    error.clear();
    EXPECT_FALSE(ConvertKiv4Project(old, dir + "/no/such/folder/x5.kiv", Charsets(), encoding, error));
    EXPECT_TRUE(error.Contains("x5.kiv")) << error;
}

// The converted project is open to whom the old one was, as its copy would
// be, whatever stood at the new name and whatever the user's mask: a private
// project gives a private conversion. The file put in place is the one the
// writer reports.
TEST(Kiv4Import, TheConvertedProjectHasTheOldOnesAccess)
{
    // The pairs with an earlier file go both ways: 0644 before a private 0600 project, and 0600
    // before a 0644 one. Neither mode may survive, so the result can be neither wider nor narrower
    // than the old project's.
    const struct {
        mode_t old;
        int before;  // the mode of a file at the new name, or -1 for none
    } cases[] = {{0600, -1}, {0600, 0644}, {0640, -1}, {0644, 0600}, {0664, -1}};
    // With this mask a plainly created file could never have mode 0664: 0666 without 022 is 0644.
    // The last case therefore passes only if the mode is set explicitly. The former mask is kept
    // and put back after the loop.
    const mode_t mask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("old %o, before %o", c.old, c.before));
        const wxString old = WriteOld("access", Join({"<kiv producedby=\"kiv4.0\">", "</kiv>"}));
        // The mode is set after writing, since chmod, unlike the creation of a file, is not
        // subject to the mask.
        ASSERT_EQ(::chmod(old.fn_str(), c.old), 0);
        const wxString target = Kiv4ImportTarget(old);
        if (c.before >= 0) {
            testenv::WriteFile(target, "earlier");
            ASSERT_EQ(::chmod(target.fn_str(), static_cast<mode_t>(c.before)), 0);
        }
        wxString encoding, error;
        struct stat written {};
        struct stat st {};
        ASSERT_TRUE(ConvertKiv4Project(old, target, Charsets(), encoding, error, &written)) << error;
        // lstat does not follow symbolic links, so it describes what stands at the target name
        // itself.
        ASSERT_EQ(::lstat(target.fn_str(), &st), 0);
        // 07777 keeps the permission, set-id and sticky bits and drops the file type, which
        // st_mode also holds.
        EXPECT_EQ(st.st_mode & 07777, c.old);
        // Device and inode number together identify a file, so equal pairs mean that the stat
        // handed back describes the very file now at the target, not one that was replaced since.
        EXPECT_TRUE(st.st_dev == written.st_dev && st.st_ino == written.st_ino);
    }
    ::umask(mask);
}

// A converted project is a new project of the user's, which they save
// again: open to no more people than the old one (its group, others and ACL
// as the old one's), but its owner may read and write it, though the old
// project was read-only (copied from a CD, taken out of an archive), and it
// takes no set-id or sticky bits, whatever the user's mask. A second import
// replaces it. As whoever runs the suite and, where that is the
// administrator, as an ordinary user in a folder of their own.
TEST(Kiv4Import, TheConvertedProjectIsTheUsersToSaveAgain)
{
    // Each expected mode is the old one's permission bits with read and write added for the owner,
    // (old & 0777) | 0600. So 0555 gives 0755, 04755 loses its set-user-id bit and gives 0755, and
    // 0664 stays as it is.
    const struct {
        mode_t old, expected;
    } cases[] = {{0444, 0644},  {0400, 0600},  {0440, 0640}, {0404, 0604}, {0555, 0755}, {04755, 0755}, {02755, 0755},
                 {01644, 0644}, {06750, 0750}, {0600, 0600}, {0644, 0644}, {0640, 0640}, {0664, 0664}};
    // Fetched here so that the table is filled before any import runs under another user's
    // identity.
    const wxString(&charsets)[256] = Charsets();
    const std::string text = Join({"<kiv producedby=\"kiv4.0\">", "</kiv>"});
    // Imports `old` twice in `folder` under `mask`; false where either failed.
    const auto importTwice = [&](const wxString& folder, mode_t old, mode_t mask) {
        ::umask(mask);
        // Both files are removed before each run because the ordinary user's folder serves all the
        // cases. An old.kiv left with mode 0444 could not be opened for writing by that user.
        const wxString path = folder + "/old.kiv", target = Kiv4ImportTarget(path);
        ::unlink(path.fn_str());
        ::unlink(target.fn_str());
        testenv::WriteFile(path, text);
        wxString encoding, error;
        // The chain stops at the first failure. The second conversion uses the same target and so
        // meets the file the first one made, which it has to replace.
        const bool imported = ::chmod(path.fn_str(), old) == 0 &&
                              ConvertKiv4Project(path, target, charsets, encoding, error) &&
                              ConvertKiv4Project(path, target, charsets, encoding, error);
        // EXPECT and a returned bool, because gtest's ASSERT macros need a function that returns
        // void. The caller makes its own check on the result.
        EXPECT_TRUE(imported) << error;
        return imported;
    };
    const testenv::AccessRoot root;
    // Only an administrator can make files for another user, so the folder exists only in that
    // case. Mode 0700 with kMe as its owner lets that user work in it.
    if (testenv::IsAdministrator())
        root.Folder("ordinary", testenv::team::kMe, testenv::team::kMyGroup, 0700);
    // importTwice sets the mask and leaves it set, so the user's own mask is saved here and
    // restored after the loops.
    const mode_t mask = ::umask(022);
    // Every case runs under four masks, from 077, which would take all group and other bits away,
    // to 0, which takes none. The expected mode is the same each time, so a result that depends on
    // the mask fails under at least one of them.
    for (const mode_t umask : {022, 077, 002, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(wxString::Format("old %04o, umask %03o", c.old, umask));
            const wxString folder = testenv::MakeTempDir("save_again");
            ASSERT_TRUE(importTwice(folder, c.old, umask));
            EXPECT_EQ(testenv::ModeOf(folder + "/old5.kiv"), c.expected);
            // Without administrator rights the process cannot take on another identity, so the run
            // ends with the current user's check.
            if (!testenv::IsAdministrator())
                continue;
            const wxString ordinary = root.path + "/ordinary";
            EXPECT_TRUE(testenv::AsUser(testenv::team::kMe, {testenv::team::kMyGroup}, [&] {
                return importTwice(ordinary, c.old, umask);
            })) << "as an ordinary user";
            // The owner is checked along with the mode: the file must belong to the user who ran
            // the import.
            struct stat st {};
            ASSERT_EQ(::lstat((ordinary + "/old5.kiv").fn_str(), &st), 0);
            EXPECT_EQ(st.st_uid, testenv::team::kMe);
            EXPECT_EQ(st.st_mode & 07777, c.expected) << "as an ordinary user";
        }
    }
    ::umask(mask);
}

// An old project shared through an ACL gives a conversion shared with the
// same people, its owner's entry readable and writable.
TEST(Kiv4Import, TheConvertedProjectKeepsTheOldOnesAcl)
{
    // The old project gives its owner and user 4244 read access and its group none. A copy of the
    // mode bits alone would lose the entry for 4244.
    const wxString folder = testenv::MakeTempDir("acl");
    const wxString old = folder + "/old.kiv";
    testenv::WriteFile(old, Join({"<kiv producedby=\"kiv4.0\">", "</kiv>"}));
    testenv::SetAcl(old, "u::r--,u:4244:r--,g::---,m::r--,o::---");
    // The entry is read back before it is relied on. Where the file system did not store it there
    // is nothing to carry over, and the test is skipped rather than failed.
    if (testenv::AclText(old).find("4244") == std::string::npos)
        GTEST_SKIP() << "the file system keeps no ACLs";
    wxString encoding, error;
    ASSERT_TRUE(ConvertKiv4Project(old, Kiv4ImportTarget(old), Charsets(), encoding, error)) << error;
    // Only the owner's entry changes, from r-- to rw-. The mask entry must stay r--: on a file
    // with an ACL the group bits of chmod set the mask, so a careless mode change could widen or
    // cut what user 4244 may do.
    EXPECT_EQ(testenv::AclText(Kiv4ImportTarget(old)), "u::rw-,u:4244:r--,g::---,m::r--,o::---");
}

}  // namespace

namespace {

// Only a file that converts into a whole project document is taken; the
// check writes nothing.
TEST(Kiv4Import, OnlyAProjectDocumentIsTaken)
{
    struct Case {
        const char* name;
        std::string old;
        bool taken;
    };
    // The random bytes are given with a length because they contain a zero byte, at which a
    // std::string built from the bare pointer would stop. "kivx" begins like the right root, so a
    // comparison of the first letters alone would wrongly take it. The unclosed root has the right
    // name but is no whole document.
    const Case cases[] = {
        {"whole old project", kOldProject, true},
        {"no document type", Join({"<kiv producedby=\"kiv4.0\">", "<filepath>/a.txt</filepath>", "</kiv>"}), true},
        {"random bytes", std::string("\x89PNG\r\n\x1a\n\x00\x01\xfe\xff junk", 18), false},
        {"plain text, no root", "just some words\nand more\n", false},
        {"another root", Join({"<?xml version=\"1.0\"?>", "<kivx>", "</kivx>"}), false},
        {"an unclosed root", Join({"<kiv producedby=\"kiv4.0\">", "<title>x</title>"}), false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        const wxString old = WriteOld("taken", c.old);
        wxString error;
        EXPECT_EQ(IsKiv4ProjectFile(old, Charsets(), error), c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(error, old + "\n is not an KIV4 project file") << c.name;
        }
        EXPECT_FALSE(wxFileName::Exists(Kiv4ImportTarget(old))) << c.name;
    }
}

// An old file the project reader would not read (nested a million deep,
// declaring more entities than any file may) is refused as the reader
// refuses it, with the line and the reason, before the check's parser
// builds it.
TEST(Kiv4Import, AFileTheReaderWouldNotReadIsRefusedWithItsReason)
{
    std::string deep = Join({"<kiv producedby=\"kiv4.0\">", "<title>x</title>"});
    for (int i = 0; i < 1000000; ++i)
        deep += "<w>";
    std::string entities = "<!DOCTYPE kiv [\n";
    for (int i = 0; i <= 1000; ++i)
        entities += "<!ENTITY e" + std::to_string(i) + " 'x'>\n";
    entities += "]>\n" + Join({"<kiv producedby=\"kiv4.0\">", "<title>x</title>", "</kiv>"});
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"deep", deep, "line 3: elements nested too deeply"},
        {"entities", entities, "line 1002: more than 1000 entities declared: the file is not read"},
    };
    for (const auto& c : cases) {
        const wxString old = WriteOld(c.name, c.text);
        wxString error;
        EXPECT_FALSE(IsKiv4ProjectFile(old, Charsets(), error)) << c.name;
        // Here the path is followed by a comma and the reader's reason, not by the general text
        // that the file is no project.
        EXPECT_EQ(error, old + ", " + c.reason);
        EXPECT_FALSE(wxFileName::Exists(Kiv4ImportTarget(old))) << c.name;
    }
}

}  // namespace
