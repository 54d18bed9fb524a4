#pragma once
// Who may read what: the tests of saved files and of rebuilt websites play a
// team of users (only the system's administrator can) and ask the system
// what each of them may do with what was written.

#include <wx/string.h>

#include <sys/acl.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testenv {

// Who is who in a team's shared folders: the user (a member of the team), a
// team-mate, another user of the machine in no group of theirs, and a member
// of the team named in no ACL.
namespace team {
constexpr uid_t kMe = 4243, kMate = 4244, kOther = 4245, kTeamMember = 4246;
constexpr gid_t kMyGroup = 4243, kTeam = 4300, kOtherGroup = 4245;
}  // namespace team

// Whether the suite runs as the system's administrator, who alone can play
// a team.
bool IsAdministrator();

// A folder for the rows of a test, readable by all, removed at its end.
struct AccessRoot {
    AccessRoot();
    ~AccessRoot();
    AccessRoot(const AccessRoot&) = delete;
    AccessRoot& operator=(const AccessRoot&) = delete;
    // The folder `name` in it, of `owner` and `group` (where the suite runs
    // as the administrator) with `mode`.
    void Folder(const char* name, uid_t owner, gid_t group, mode_t mode) const;
    wxString path;
};

// A small NTFS disk mounted through FUSE (ntfs-3g), as a desktop mounts a
// USB disk for its user: every file on it shows as `owner`'s, 0777, and
// setting bits changes nothing. Needs the administrator, /dev/fuse and
// ntfs-3g; where one is missing, `path` is empty and `missing` says which.
struct MountsBitsDisk {
    MountsBitsDisk(uid_t owner, gid_t group);
    ~MountsBitsDisk();
    MountsBitsDisk(const MountsBitsDisk&) = delete;
    MountsBitsDisk& operator=(const MountsBitsDisk&) = delete;
    wxString path;  // its root
    wxString missing;

private:
    wxString m_scratch;
};

// A folder shown through bindfs with `options` (as a folder is shared with a
// container or a virtual machine): `path` shows `below`, a folder of the
// administrator's, 0777, where what is made through `path` lands. Needs the
// administrator, /dev/fuse and bindfs; where one is missing, `path` is
// empty and `missing` says which.
struct BindfsMount {
    explicit BindfsMount(const char* options);
    ~BindfsMount();
    BindfsMount(const BindfsMount&) = delete;
    BindfsMount& operator=(const BindfsMount&) = delete;
    wxString path;
    wxString below;
    wxString missing;

private:
    wxString m_scratch;
};

// An overlay mounted on the folder `at` (empty), as a live session or a
// container shows its disk: its lower layer a folder of the root disk, its
// upper on a tmpfs, so that folders show the overlay's device and files
// another. `fill` is called with the lower layer before it is mounted, to
// put there what the image holds; the overlay's root is 0755. Needs the
// administrator and a kernel that mounts overlays here; where one is
// missing, `mounted` is false and `missing` says which.
struct OverlayMount {
    explicit OverlayMount(const wxString& at, const std::function<void(const wxString& lower)>& fill = {});
    ~OverlayMount();
    OverlayMount(const OverlayMount&) = delete;
    OverlayMount& operator=(const OverlayMount&) = delete;
    bool mounted = false;
    wxString missing;

private:
    wxString m_at;
    wxString m_scratch;
    bool m_tmpfs = false;
};

// The permission bits of `path` (set-id bits too), following a link.
mode_t ModeOf(const wxString& path);

// An ACL in its short text ("u::rw-,u:4244:rw-,g::r--,m::rw-,o::---"),
// numeric, or "" where the file has none beyond its bits.
std::string AclText(const wxString& path, acl_type_t type = ACL_TYPE_ACCESS);
void SetAcl(const wxString& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS);
// Gives the folder `path` the default ACL `text` where it has none, and
// takes its default ACL away where it has one: what the owner of a folder
// may do at any moment (no test assertion: it may run in a child).
void FlipDefaultAcl(const wxString& path, const char* text);

// Runs `work` in a child process as the user `uid` in the groups `groups`
// (the first their own): whether it became that user and `work` returned
// true.
bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work);

// What the user `uid` in the groups `groups` may do with the file `path`:
// "rw", "r", "w" or "-", tried by opening it as them.
std::string MayDo(const wxString& path, uid_t uid, const std::vector<gid_t>& groups);

// What the user `uid` in the groups `groups` may do with the folder
// `folder` and its file `page` (a path within it): "l" where they may list
// the folder, "r" where they may read the file, "lr" both, "-" neither.
std::string MaySee(const wxString& folder, const wxString& page, uid_t uid, const std::vector<gid_t>& groups);

}  // namespace testenv
