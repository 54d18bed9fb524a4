/*
 * Gives tests a scratch home, temporary folders and crafted zip archives, and reads files and
 * folders back in forms that are easy to compare. UseScratchHome has to run before MakeTempDir,
 * which builds its paths on the home kept in the globals. Both archive writers let the toolkit
 * write an ordinary zip, read it back as bytes, change those and write the file again, so ReadFile
 * and WriteFile carry the bytes unaltered.
 */
#include "support/test_env.h"

#include "app/zip_members.h"

#include <wx/dir.h>
#include <wx/regex.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {
wxString g_home;
std::string g_homeToRemove;
pid_t g_homeOwner = 0;

// At exit, in the process that made the home only (never in a forked child).
void RemoveScratchHome()
{
    // A forked child inherits the exit handler and these variables, so only the process id tells
    // it from the owner.
    if (getpid() != g_homeOwner || g_homeToRemove.empty())
        return;
    std::error_code ignored;
    // The error_code form reports failure without throwing; an exception leaving an exit handler
    // would end the process.
    std::filesystem::remove_all(g_homeToRemove, ignored);
}
}  // namespace

void UseScratchHome()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's, so the pattern
    // must be a writable string.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvelo-test-XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (!dir)
        std::abort();
    g_home = dir;
    std::string home = dir;
    g_homeToRemove = home;
    g_homeOwner = getpid();
    // Exit handlers run in reverse order of registration, so this one runs before the global
    // strings, built earlier, are destroyed.
    std::atexit(RemoveScratchHome);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
    wxFileName::Mkdir(g_home + "/.config", 0700, wxPATH_MKDIR_FULL);
}

const wxString& ScratchHome()
{
    return g_home;
}

wxString MakeTempDir(const wxString& name)
{
    static int counter = 0;
    // The counter is shared by all names: "a", "b", "a" give a-1, b-2, a-3, so a repeated name
    // still gets a new folder.
    wxString dir = wxString::Format("%s/%s-%d", g_home, name, ++counter);
    wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);
    return dir;
}

wxString Fixture(const wxString& relative)
{
    return wxString(TARVELO_SOURCE_DIR) + "/tests/" + relative;
}

std::string ReadFile(const wxString& path)
{
    // A file that cannot be opened reads as empty text, the same as an empty file.
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ReadToEndAndClose(int fd)
{
    std::string read;
    char chunk[4096];
    // For a pipe this blocks until each write end is closed, so the caller must close its own copy
    // first.
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        read.append(chunk, static_cast<size_t>(got));
    ::close(fd);
    return read;
}

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out << bytes;
}

wxArrayString WriteZipOfTexts(const wxString& archive, const std::vector<std::string>& texts,
                              const std::vector<int>& damaged)
{
    wxArrayString locations;
    {
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        for (size_t i = 0; i < texts.size(); ++i) {
            const wxString name = wxString::Format("t%zu.txt", i + 1);
            auto* entry = new wxZipEntry(name);
            // Stored, not deflated, so that the text stands verbatim in the archive and can be
            // found below.
            entry->SetMethod(wxZIP_METHOD_STORE);
            zip.PutNextEntry(entry);
            zip.Write(texts[i].data(), texts[i].size());
            locations.Add(ZipMemberLocation(archive, name));
        }
        zip.Close();
    }
    std::string bytes = ReadFile(archive);
    for (int number : damaged) {
        const std::string& text = texts.at(static_cast<size_t>(number - 1));
        const size_t at = bytes.find(text);
        // The first lowercase letter is the one changed: "Hello" becomes "Hqllo". The length stays
        // the same, so the archive's offsets still hold.
        const size_t letter = bytes.find_first_of("abcdefghijklmnopqrstuvwxyz", at);
        if (at == std::string::npos || letter >= at + text.size())
            std::abort();  // the test's texts do not allow this
        bytes[letter] = bytes[letter] == 'q' ? 'x' : 'q';
    }
    WriteFile(archive, bytes);
    return locations;
}

namespace {

// Lowest byte first, as zip fields are: 300 in two bytes becomes 0x2C, 0x01.
void PutField(std::string& bytes, size_t at, int width, size_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes.at(at + i) = static_cast<char>(value & 0xFF);
}

size_t GetField(const std::string& bytes, size_t at, int width)
{
    size_t value = 0;
    // From the highest byte down: 0x01, then 0x2C, gives 300. The unsigned cast keeps bytes above
    // 0x7F from turning negative.
    for (int i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

}  // namespace

wxArrayString WriteZipOfOverlappingMembers(const wxString& archive, const std::string& text, int count)
{
    {
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("text.txt");
        zip.Write(text.data(), text.size());
        zip.Close();
    }
    const std::string one = ReadFile(archive);
    // The end record holds the directory's offset at byte 16; what lies before that offset is the
    // one member's header and data.
    const size_t directory = GetField(one, one.rfind("PK\x05\x06") + 16, 4);
    std::string bytes = one.substr(0, directory);
    wxArrayString locations;
    for (int i = 1; i <= count; ++i) {
        const std::string name = "t" + std::to_string(i) + ".txt";
        // The copied 46 fixed bytes keep the CRC, sizes and local header offset, so each entry
        // leads to the same data; only the name differs.
        std::string entry = one.substr(directory, 46);
        PutField(entry, 28, 2, name.size());
        PutField(entry, 30, 4, 0);  // no extra field, no comment
        bytes += entry + name;
        locations.Add(ZipMemberLocation(archive, name));
    }
    std::string end("PK\x05\x06", 4);
    // Zero bytes fill the disk numbers and the comment length.
    end.resize(22);
    PutField(end, 8, 2, count);
    PutField(end, 10, 2, count);
    // Three entries with six-character names take 3 * (46 + 6) = 156 bytes.
    PutField(end, 12, 4, bytes.size() - directory);
    PutField(end, 16, 4, directory);
    WriteFile(archive, bytes + end);
    return locations;
}

wxArrayString EntriesOf(const wxString& dir)
{
    wxArrayString names;
    wxDir d(dir);
    wxString name;
    for (bool more = d.IsOpened() && d.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT | wxDIR_HIDDEN); more;
         more = d.GetNext(&name))
        names.Add(name);
    // Directory order is not fixed, so sorting makes lists comparable.
    names.Sort();
    return names;
}

namespace {

void AddTree(const wxString& dir, const wxString& under, wxString& tree)
{
    for (const wxString& name : EntriesOf(dir)) {
        const wxString path = dir + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a link to a folder is not entered and cannot cause
        // endless recursion.
        if (::lstat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            tree << under << name << "/\n";
            AddTree(path, under + name + "/", tree);
        } else {
            tree << under << name << "=" << wxString::FromUTF8(ReadFile(path)) << "\n";
        }
    }
}

}  // namespace

wxString TreeOf(const wxString& dir)
{
    wxString tree;
    AddTree(dir, wxString(), tree);
    return tree;
}

pid_t EndedProcess()
{
    // The child leaves by _exit, which skips inherited exit handlers; waiting for it reaps it, so
    // no zombie keeps the id.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::vector<wxString> AllMatches(const wxString& text, const wxString& pattern, size_t group)
{
    std::vector<wxString> found;
    wxRegEx re(pattern, wxRE_ADVANCED);
    wxString rest = text;
    size_t start = 0, length = 0;
    // Offsets are relative to the remainder, which is cut after each match: "=(\d+)" in "a=1 b=22"
    // finds 1, then searches " b=22". The pattern must not match empty text, or the remainder
    // would stop shrinking.
    while (re.Matches(rest) && re.GetMatch(&start, &length, 0)) {
        found.push_back(re.GetMatch(rest, group));
        rest = rest.Mid(start + length);
    }
    return found;
}

}  // namespace testenv
