/*
 * Builds throwaway folders and mounts under /tmp and finds out what another user may do there by
 * trying it as them. The constructors of the mount types don't fail a test where the machine lacks
 * something: they stop at the first obstacle and put it in `missing`, and their destructors undo
 * only the steps that were reached. MaySee leans on MayDo, and both on AsUser, which changes
 * identity in a forked child, so that the suite keeps its own. The calls that play another user or
 * mount a disk need root.
 */
#include "support/user_access.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

bool IsAdministrator()
{
    return ::geteuid() == 0;
}

namespace {

// A scratch folder, readable by all (for the users who use the disk), for a
// disk mounted through FUSE by `commands` (all of them on the PATH): its
// path, or empty with `missing` saying what this machine lacks.
wxString FuseScratch(const char* commands, wxString& missing)
{
    if (!IsAdministrator()) {
        missing = "the administrator, who alone may mount it";
        return {};
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0 ||
        ::system(wxString::Format("command -v %s >/dev/null 2>&1", commands).utf8_str()) != 0) {
        missing = wxString::Format("/dev/fuse and %s", commands);
        return {};
    }
    char base[] = "/tmp/tarvelo-fuse-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so `base` must be a writable array. It makes
    // the folder 0700; without the chmod below, other users could not pass through it to the
    // mount.
    if (!::mkdtemp(base)) {
        missing = "a scratch folder";
        return {};
    }
    ::chmod(base, 0755);
    return base;
}

// Unmounts `path` where it is mounted, then removes `scratch`.
void ReleaseFuse(const wxString& path, const wxString& scratch)
{
    // The mount point lies inside `scratch`, so the unmount comes first: a recursive removal would
    // otherwise delete through the mount. An empty `path` means that nothing was mounted.
    if (!path.empty() && ::system(("umount '" + path + "'").utf8_str()) != 0)
        ADD_FAILURE() << path << " could not be unmounted";
    if (!scratch.empty())
        wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace

// FuseScratch writes to `missing` while the members are still being built. That works because the
// header declares `missing` before `m_scratch`; the other order would write to a string not yet
// constructed.
MountsBitsDisk::MountsBitsDisk(uid_t owner, gid_t group) : m_scratch(FuseScratch("ntfs-3g mkntfs", missing))
{
    if (m_scratch.empty())
        return;
    const wxString image = m_scratch + "/disk.img", root = m_scratch + "/disk";
    // mkntfs needs -F because the image is a plain file, no block device. Without allow_other,
    // FUSE would turn away every user but the one who mounted. For owner 4243 and group 4300 the
    // options end in uid=4243,gid=4300.
    const wxString command =
        wxString::Format("truncate -s 16M '%s' && mkntfs -F -f -q '%s' >/dev/null 2>&1 && mkdir '%s' && "
                         "ntfs-3g -o allow_other,uid=%u,gid=%u '%s' '%s'",
                         image, image, root, static_cast<unsigned>(owner), static_cast<unsigned>(group), image, root);
    if (::system(command.utf8_str()) != 0) {
        missing = "a disk ntfs-3g could mount here";
        return;
    }
    // Set last, as the destructor takes a filled `path` for a mounted disk.
    path = root;
}

MountsBitsDisk::~MountsBitsDisk()
{
    ReleaseFuse(path, m_scratch);
}

BindfsMount::BindfsMount(const char* options) : m_scratch(FuseScratch("bindfs", missing))
{
    if (m_scratch.empty())
        return;
    below = m_scratch + "/below";
    const wxString shown = m_scratch + "/shown";
    // mkdir's mode is cut by the umask (022 would make 0777 into 0755), hence the chmod to the
    // same mode.
    if (::mkdir(below.fn_str(), 0777) != 0 || ::chmod(below.fn_str(), 0777) != 0 ||
        ::mkdir(shown.fn_str(), 0755) != 0 ||
        ::system(wxString::Format("bindfs -o allow_other %s '%s' '%s'", options, below, shown).utf8_str()) != 0) {
        missing = "a folder bindfs could show here";
        return;
    }
    path = shown;
}

BindfsMount::~BindfsMount()
{
    ReleaseFuse(path, m_scratch);
}

OverlayMount::OverlayMount(const wxString& at, const std::function<void(const wxString& lower)>& fill) : m_at(at)
{
    if (!IsAdministrator()) {
        missing = "the administrator, who alone may mount it";
        return;
    }
    char base[] = "/tmp/tarvelo-overlay-XXXXXX";
    if (!::mkdtemp(base)) {
        missing = "a scratch folder";
        return;
    }
    m_scratch = base;
    const wxString lower = m_scratch + "/lower", layers = m_scratch + "/layers";
    if (::mkdir(lower.fn_str(), 0755) != 0 || ::mkdir(layers.fn_str(), 0755) != 0 ||
        ::system(("mount -t tmpfs tmpfs '" + layers + "' 2>/dev/null").utf8_str()) != 0) {
        missing = "a tmpfs mounted here";
        return;
    }
    m_tmpfs = true;
    // Filled now because changing a lower layer under a mounted overlay has undefined results.
    if (fill)
        fill(lower);
    // An overlay wants its upper and work folders on one filesystem, so both are made on the
    // tmpfs.
    const wxString command = wxString::Format(
        "mkdir -m 0755 '%s/upper' '%s/work' && mount -t overlay overlay -o lowerdir='%s',upperdir='%s/upper',"
        "workdir='%s/work' '%s' 2>/dev/null && chmod 0755 '%s'",
        layers, layers, lower, layers, layers, at, at);
    if (::system(command.utf8_str()) != 0) {
        missing = "a kernel that mounts overlays here";
        return;
    }
    mounted = true;
}

OverlayMount::~OverlayMount()
{
    // Taken down in reverse: the overlay keeps the tmpfs busy, and the tmpfs sits inside the
    // scratch folder.
    if (mounted && ::system(("umount '" + m_at + "'").utf8_str()) != 0)
        ADD_FAILURE() << m_at << " could not be unmounted";
    if (m_tmpfs && ::system(("umount '" + m_scratch + "/layers'").utf8_str()) != 0)
        ADD_FAILURE() << m_scratch << "/layers could not be unmounted";
    if (!m_scratch.empty())
        wxFileName::Rmdir(m_scratch, wxPATH_RMDIR_RECURSIVE);
}

AccessRoot::AccessRoot()
{
    char base[] = "/tmp/tarvelo-access-XXXXXX";
    EXPECT_NE(::mkdtemp(base), nullptr);
    path = base;
    EXPECT_EQ(::chmod(base, 0755), 0);
}

AccessRoot::~AccessRoot()
{
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

void AccessRoot::Folder(const char* name, uid_t owner, gid_t group, mode_t mode) const
{
    const wxString folder = path + "/" + name;
    // Closed to others until the owner is right. The chmod comes last since, unlike mkdir, it
    // ignores the umask. A failed ASSERT leaves this function only, not the calling test.
    ASSERT_EQ(::mkdir(folder.fn_str(), 0700), 0);
    if (IsAdministrator()) {
        ASSERT_EQ(::chown(folder.fn_str(), owner, group), 0);
    }
    ASSERT_EQ(::chmod(folder.fn_str(), mode), 0);
}

mode_t ModeOf(const wxString& path)
{
    struct stat st {};
    ::stat(path.fn_str(), &st);
    // Drops the file type: 0100644 gives 0644.
    return st.st_mode & 07777;
}

std::string AclText(const wxString& path, acl_type_t type)
{
    acl_t acl = acl_get_file(path.fn_str(), type);
    if (!acl)
        return "(unreadable)";
    mode_t mode = 0;
    std::string text;
    // acl_equiv_mode gives 0 where the bits say all the ACL does, which leaves the text empty. A
    // default ACL has no such bits, so it is always written out.
    if (type == ACL_TYPE_DEFAULT || acl_equiv_mode(acl, &mode) != 0) {
        char* made = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
        text = made ? made : "(unwritable)";
        acl_free(made);
    }
    acl_free(acl);
    return text;
}

void SetAcl(const wxString& path, const char* text, acl_type_t type)
{
    acl_t acl = acl_from_text(text);
    ASSERT_NE(acl, nullptr) << text;
    // Replaces the whole ACL, so `text` must be complete: the owner, group and other entries, and
    // a mask where a user or group is named.
    EXPECT_EQ(acl_set_file(path.fn_str(), type, acl), 0) << text;
    acl_free(acl);
}

void FlipDefaultAcl(const wxString& path, const char* text)
{
    acl_t now = acl_get_file(path.fn_str(), ACL_TYPE_DEFAULT);
    // A folder without a default ACL yields an empty ACL rather than null, so the entries are
    // counted.
    const bool has = now && acl_entries(now) > 0;
    if (now)
        acl_free(now);
    if (has) {
        acl_delete_def_file(path.fn_str());
    } else if (acl_t acl = acl_from_text(text)) {
        acl_set_file(path.fn_str(), ACL_TYPE_DEFAULT, acl);
        acl_free(acl);
    }
}

bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The uid goes last: once it is given up, the process may no longer change its groups.
        // `groups` must not be empty, as its first becomes the gid.
        const bool dropped = ::setgroups(groups.size(), groups.data()) == 0 &&
                             ::setresgid(groups[0], groups[0], groups[0]) == 0 && ::setresuid(uid, uid, uid) == 0;
        ::_exit(dropped && work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MayDo(const wxString& path, uid_t uid, const std::vector<gid_t>& groups)
{
    std::string may;
    // Each mode is tried in a child of its own, whose exit closes the descriptor. O_NONBLOCK keeps
    // a FIFO without a peer from hanging the open.
    for (const int flags : {O_RDONLY, O_WRONLY})
        if (AsUser(uid, groups, [&] { return ::open(path.fn_str(), flags | O_NONBLOCK) >= 0; }))
            may += flags == O_RDONLY ? "r" : "w";
    return may.empty() ? "-" : may;
}

std::string MaySee(const wxString& folder, const wxString& page, uid_t uid, const std::vector<gid_t>& groups)
{
    std::string may;
    if (AsUser(uid, groups, [&] {
            DIR* dir = ::opendir(folder.fn_str());
            // An empty folder counts as listed too, since readdir returns its "." entry.
            const bool listed = dir && ::readdir(dir);
            if (dir)
                ::closedir(dir);
            return listed;
        }))
        may += "l";
    // Reading the page doesn't depend on listing: in a 0711 folder, a 0644 page gives others "r"
    // alone.
    if (MayDo(folder + "/" + page, uid, groups).find('r') != std::string::npos)
        may += "r";
    return may.empty() ? "-" : may;
}

}  // namespace testenv
