/*
 * Decides where a website may be written and what its text pages are called. EvaluateTarget joins
 * the resolved website folder and the web root, inspects what stands there and reports it with the
 * messages to show; it changes nothing on disk. TextPageNames turns project items into distinct
 * page names through ItemBaseName, and PercentEncode makes a name fit for a link. Paths are
 * wxString throughout and become bytes only at the system calls.
 */
#include "website/site_paths.h"

#include "app/zip_members.h"
#include "scanner/kpm.h"

#include <wx/intl.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Returns an owned copy, so c_str() on the result stays valid until the end of the full expression
// that calls it.
std::string Bytes(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString FromBytes(const std::string& bytes)
{
    return wxString(bytes.c_str(), *wxConvFileName);
}

wxString SubdirectoryMessage(const wxString& root, const wxString& what)
{
    return _("This subdirectory") + " '" + root + "', " + what;
}

// True when `inner` is `outer` or lies inside it (both real paths).
bool IsSameOrInside(const wxString& inner, const wxString& outer)
{
    // The added "/" keeps siblings apart: "/home/ab" starts with "/home/a" but does not lie inside
    // it.
    return inner == outer || inner.StartsWith(outer + "/");
}

// Why the site may not replace `target`: it is (or holds) a folder that
// must stay.
wxString ProtectedProblem(const wxString& target, const wxString& projectDir, const wxString& homeDir)
{
    const wxString project = projectDir.empty() ? wxString() : RealPath(projectDir);
    if (!project.empty() && IsSameOrInside(project, target))
        return _("The web root must not be the project's folder or hold it.");
    const wxString home = homeDir.empty() ? wxString() : RealPath(homeDir);
    if (!home.empty() && IsSameOrInside(home, target))
        return _("The web root must not be the home folder or hold it.");
    return wxString();
}

TargetState Refused(const wxString& target, const wxString& message)
{
    TargetState s;
    s.kind = TargetKind::Refused;
    s.target = target;
    s.message = message;
    return s;
}

// The bytes a link leaves as they are: those JavaScript's
// encodeURIComponent leaves, RFC 3986's unreserved set and "!'()*". Next
// finds a public file only by that form of its name, and a plain file
// server decodes either form.
bool LeftInLinks(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '!' || c == '\'' || c == '(' || c == ')' || c == '*';
}

// The last part of a path, after its last "/" (and ":" for archive members).
wxString LastPart(const wxString& path, bool archiveMember)
{
    // Any one of the given characters counts as a separator, and the last one found wins. A path
    // ending in a separator gives an empty name.
    size_t cut = path.find_last_of(archiveMember ? wxString("/:") : wxString("/"));
    return cut == wxString::npos ? path : path.Mid(cut + 1);
}

// "texts.zip#zip:a.txt": after the last "#" a protocol name and ":".
bool IsArchiveMember(const wxString& entry)
{
    const size_t hash = entry.find_last_of('#');
    if (hash == wxString::npos)
        return false;
    const wxString protocol = entry.Mid(hash + 1).BeforeFirst(':');
    // BeforeFirst returns the whole rest when there is no ":", and this length test detects that.
    // For "a#b" it compares 1 + 1 + 1 with 3 and refuses; for "t.zip#zip:a.txt" it compares 3 + 5
    // + 1 with 15 and goes on.
    if (protocol.empty() || protocol.length() + hash + 1 >= entry.length())
        return false;
    for (wxUniChar c : protocol)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

}  // namespace

wxString NormaliseWebRoot(const wxString& text)
{
    // The dot is dropped before the spaces, and only one of them: ".my site" becomes "mysite",
    // while ".." becomes ".", which WebRootProblem then refuses.
    wxString root = text.StartsWith(".") ? text.Mid(1) : text;
    root.Replace(" ", "");
    return root;
}

wxString WebRootProblem(const wxString& root)
{
    // Joined to the website folder, these names would mean that folder itself or its parent, and
    // the target might later be removed with its contents.
    if (root.empty() || root == "." || root == "..")
        return _("The web root must name a folder: it cannot be empty, \".\" or \"..\".");
    if (root.find_first_of("/\\") != wxString::npos)
        return _("The web root must be one folder name, without \"/\".");
    return wxString();
}

wxString RealPath(const wxString& path)
{
    if (path.empty())
        return wxString();
    char buffer[PATH_MAX];
    // realpath resolves links and fails when a part of the path does not exist, so an empty result
    // also means "not there".
    if (!realpath(Bytes(path).c_str(), buffer))
        return wxString();
    return FromBytes(buffer);
}

// The checks run from the cheapest to the most specific, and later ones rely on earlier ones: the
// name is a single folder name, the parent is real, the entry is no link, and only then are the
// protected folders compared and the entries read.
TargetState EvaluateTarget(const wxString& websiteDir, const wxString& webRoot, const wxString& projectDir,
                           const wxString& homeDir)
{
    if (websiteDir.empty())
        return Refused(wxString(), _("Choose the website directory."));
    const wxString rootProblem = WebRootProblem(webRoot);
    if (!rootProblem.empty())
        return Refused(wxString(), rootProblem);
    const wxString dir = RealPath(websiteDir);
    struct stat st;
    if (dir.empty() || stat(Bytes(dir).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Refused(wxString(), _("The website directory does not exist."));
    // The root folder already ends in "/", so a second one is left out: "/" and "www" give "/www",
    // not "//www".
    const wxString target = (dir == "/" ? dir : dir + "/") + webRoot;

    // lstat looks at the entry itself, so a link is seen as a link even when its destination is
    // gone.
    if (lstat(Bytes(target).c_str(), &st) != 0) {
        // Only ENOENT proves that nothing is there. Any other failure, such as a denied
        // permission, leaves the state unknown and is refused.
        if (errno != ENOENT)
            return Refused(target, SubdirectoryMessage(webRoot, _("contains invisible entries")));
        TargetState s;
        s.kind = TargetKind::Missing;
        s.target = target;
        return s;
    }
    TargetState s;
    s.target = target;
    // Device and inode identify the entry that was judged, so a caller can compare them later and
    // notice that another one has taken its place.
    s.entry = {true, st.st_dev, st.st_ino};
    if (S_ISLNK(st.st_mode)) {
        // Only the link goes; what it points at is never touched.
        s.kind = TargetKind::HasEntries;
        s.message = wxString::Format(_("The link '%s' will be removed and a folder made in its place."), webRoot);
        s.question = wxString::Format(_("Remove the link %s? What it points at stays as it is."), target);
        return s;
    }
    if (!S_ISDIR(st.st_mode))
        return Refused(target, wxString::Format(_("'%s' is a file, not a folder."), webRoot));
    // The target needs no resolving before this comparison: its parent is a real path and the last
    // part is known not to be a link.
    const wxString problem = ProtectedProblem(target, projectDir, homeDir);
    if (!problem.empty())
        return Refused(target, problem);
    DIR* d = opendir(Bytes(target).c_str());
    if (!d)
        return Refused(target, SubdirectoryMessage(webRoot, _("contains invisible entries")));
    // readdir gives null both at the end and on an error; errno alone tells
    // them apart. A folder that could not be listed is not taken as empty.
    bool any = false;
    for (errno = 0; const dirent* e = readdir(d); errno = 0) {
        const std::string n = e->d_name;
        // Every folder lists these two names. All others count, including hidden ones, so a folder
        // holding only ".htaccess" is not empty.
        if (n != "." && n != "..") {
            any = true;
            break;
        }
    }
    // Taken before closedir, which may change errno.
    const bool listed = any || errno == 0;
    closedir(d);
    if (!listed)
        return Refused(target, SubdirectoryMessage(webRoot, _("contains invisible entries")));
    s.kind = any ? TargetKind::HasEntries : TargetKind::Empty;
    if (any) {
        s.message = SubdirectoryMessage(webRoot, _("and its contents will be deleted"));
        s.question = wxString::Format(_("Delete the folder %s and everything in it?"), target);
    }
    return s;
}

// The forms are tested in turn, because each hides the file name differently. The result may be
// empty, for instance for a web address without a path; TextPageNames supplies a name then.
wxString ItemBaseName(const wxString& entry)
{
    wxString path = entry;
    bool member = false;
    wxString archive;
    if (SplitZipMemberLocation(entry, archive, path)) {
        // "texts.zip#zip:a.txt": the member's name, taken whole
    } else if (IsWebAddress(entry)) {
        path = entry.AfterFirst(':').Mid(2);  // after "scheme://"
        path = path.find('/') == wxString::npos ? wxString() : path.AfterFirst('/');
        path = path.BeforeFirst('#').BeforeFirst('?');
    } else if (entry.Lower().StartsWith("file:")) {
        path = FileUriToPath(entry);
    } else if (IsArchiveMember(entry)) {
        member = true;  // "texts.zip#zip:a.txt"
        path = entry.AfterLast('#');
    }
    wxString name = LastPart(path, member);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar", and a name whose only dot comes
    // first becomes empty.
    const size_t dot = name.find_last_of('.');
    return dot == wxString::npos ? name : name.Left(dot);
}

std::vector<wxString> TextPageNames(const wxArrayString& entries)
{
    std::vector<wxString> names;
    std::set<wxString> taken;
    for (size_t i = 0; i < entries.size(); ++i) {
        wxString base = ItemBaseName(entries[i]);
        if (base.empty())
            base = wxString::Format("text%zu", i + 1);
        wxString name = base;
        // Each candidate is checked against all names given so far, including those that came with
        // a suffix of their own. The items a.txt, a_2.txt and b/a.txt give "a", "a_2" and "a_3".
        for (int n = 2; taken.count(name); ++n)
            name = wxString::Format("%s_%d", base, n);
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

wxString PercentEncode(const wxString& name)
{
    static const char hex[] = "0123456789ABCDEF";
    wxString out;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        // The cast matters where char is signed: a byte above 127 would be negative and the shift
        // below would index outside the table.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if (LeftInLinks(c)) {
            out += wxUniChar(c);
        } else {
            out += '%';
            // The upper and lower four bits each select one digit. "é" is the bytes C3 A9 in UTF-8
            // and comes out as "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
