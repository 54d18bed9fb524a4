#include "files/work_names.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <dirent.h>
#include <set>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kWorkPrefix = ".tarvelo-";

// Digits only, at least one.
bool AllDigits(const wxString& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == wxString::npos;
}

// "PID-N": the process id, or 0.
unsigned long ProcessOfStamp(const wxString& stamp)
{
    const wxString pid = stamp.BeforeFirst('-');
    unsigned long value = 0;
    if (!AllDigits(pid) || !AllDigits(stamp.AfterFirst('-')) || !pid.ToULong(&value))
        return 0;
    return value;
}

// Whether `name` (in `folder`) is a temporary file of a save that never
// ended: its process no longer runs. Earlier versions named it after its
// target (".NAME.PID-N.part"); such a one counts when NAME is there.
bool IsLeftoverPart(const wxString& folder, const wxString& name)
{
    if (!name.StartsWith(".") || !name.EndsWith(".part"))
        return false;
    const unsigned long pid = WorkNameProcess(name, ".part");
    if (pid != 0)
        return ProcessIsGone(pid);
    const wxString stem = name.Mid(1, name.length() - 6);
    const wxString target = stem.BeforeLast('.');
    const unsigned long oldPid = ProcessOfStamp(stem.AfterLast('.'));
    return oldPid != 0 && !target.empty() && ProcessIsGone(oldPid) &&
           wxFileName::FileExists(folder + wxFILE_SEP_PATH + target);
}

}  // namespace

void RemoveLeftoverParts(const wxString& folder)
{
    static std::set<wxString> cleaned;
    if (!cleaned.insert(folder).second)
        return;
    DIR* dir = ::opendir(folder.fn_str());
    if (!dir)
        return;
    std::vector<wxString> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const wxString name = wxString(entry->d_name, *wxConvFileName);
        if (IsLeftoverPart(folder, name))
            leftovers.push_back(folder + wxFILE_SEP_PATH + name);
    }
    ::closedir(dir);
    for (const wxString& path : leftovers)
        ::unlink(path.fn_str());
}

wxString WorkName(const wxString& folder, const char* suffix, unsigned n)
{
    return wxString::Format("%s%c%s%lu-%u%s", folder, wxFILE_SEP_PATH, kWorkPrefix, wxGetProcessId(), n, suffix);
}

unsigned long WorkNameProcess(const wxString& name, const char* suffix)
{
    wxString rest, stamp;
    if (!name.StartsWith(kWorkPrefix, &rest) || !rest.EndsWith(suffix, &stamp))
        return 0;
    return ProcessOfStamp(stamp);
}

bool ProcessIsGone(unsigned long pid)
{
    return pid != wxGetProcessId() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
