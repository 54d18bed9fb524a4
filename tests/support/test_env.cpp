#include "support/test_env.h"

#include "app/zip_members.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testenv {

namespace {
wxString g_home;
std::string g_homeToRemove;
pid_t g_homeOwner = 0;

// At exit, in the process that made the home only (never in a forked child).
void RemoveScratchHome()
{
    if (getpid() != g_homeOwner || g_homeToRemove.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_homeToRemove, ignored);
}
}  // namespace

void UseScratchHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvelo-test-XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (!dir)
        std::abort();
    g_home = dir;
    std::string home = dir;
    g_homeToRemove = home;
    g_homeOwner = getpid();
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
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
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
        const size_t letter = bytes.find_first_of("abcdefghijklmnopqrstuvwxyz", at);
        if (at == std::string::npos || letter >= at + text.size())
            std::abort();  // the test's texts do not allow this
        bytes[letter] = bytes[letter] == 'q' ? 'x' : 'q';
    }
    WriteFile(archive, bytes);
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
    names.Sort();
    return names;
}

}  // namespace testenv
