#include "files/file_access.h"

#include <acl/libacl.h>
#include <sys/acl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct FileAccess::Acl {
    explicit Acl(acl_t acl) : acl(acl) {}
    ~Acl() { acl_free(acl); }
    Acl(const Acl&) = delete;
    Acl& operator=(const Acl&) = delete;
    acl_t acl;
};

namespace {

// The open file `fd` by a path that reaches it whatever it was opened as
// (O_PATH too): the ACL calls take a path or a descriptor open for reading.
std::string PathOf(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool NoAclHere(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

unsigned BitsOf(acl_permset_t perms)
{
    return (acl_get_perm(perms, ACL_READ) == 1 ? 4u : 0u) | (acl_get_perm(perms, ACL_WRITE) == 1 ? 2u : 0u) |
           (acl_get_perm(perms, ACL_EXECUTE) == 1 ? 1u : 0u);
}

bool SetBits(acl_entry_t entry, acl_permset_t perms, unsigned bits)
{
    return acl_clear_perms(perms) == 0 && (!(bits & 4) || acl_add_perm(perms, ACL_READ) == 0) &&
           (!(bits & 2) || acl_add_perm(perms, ACL_WRITE) == 0) &&
           (!(bits & 1) || acl_add_perm(perms, ACL_EXECUTE) == 0) && acl_set_permset(entry, perms) == 0;
}

// Calls `visit(entry, tag, perms)` for each entry of `acl` while it
// returns true. False when an entry could not be read or `visit` failed.
template <typename Visit>
bool ForEachEntry(acl_t acl, Visit visit)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY;; which = ACL_NEXT_ENTRY) {
        const int got = acl_get_entry(acl, which, &entry);
        if (got == 0)
            return true;
        acl_tag_t tag;
        acl_permset_t perms;
        if (got < 0 || acl_get_tag_type(entry, &tag) != 0 || acl_get_permset(entry, &perms) != 0 ||
            !visit(entry, tag, perms))
            return false;
    }
}

// Calls `change(tag, bits)` for each entry of `acl`, which returns the
// entry's new bits. False when an entry could not be read or
// changed.
template <typename Change>
bool ChangeEntries(acl_t acl, Change change)
{
    return ForEachEntry(acl, [&](acl_entry_t entry, acl_tag_t tag, acl_permset_t perms) {
        const unsigned bits = BitsOf(perms);
        const unsigned changed = change(tag, bits);
        return changed == bits || SetBits(entry, perms, changed);
    });
}

// The bits of an ACL's owner, group class (its mask, or its owning group
// where it has no mask) and others.
mode_t ModeOf(acl_t acl)
{
    unsigned user = 0, group = 0, mask = 0, other = 0;
    bool masked = false;
    ChangeEntries(acl, [&](acl_tag_t tag, unsigned bits) {
        if (tag == ACL_USER_OBJ)
            user = bits;
        else if (tag == ACL_GROUP_OBJ)
            group = bits;
        else if (tag == ACL_MASK)
            mask = bits, masked = true;
        else if (tag == ACL_OTHER)
            other = bits;
        return bits;
    });
    return static_cast<mode_t>(user << 6 | (masked ? mask : group) << 3 | other);
}

// The ACL the open file `fd` has beyond its bits in `acl`, null where its
// bits say all (or its file system has none). False with errno where it
// could not be read.
bool ReadExtendedAcl(int fd, acl_t& acl)
{
    acl = acl_get_file(PathOf(fd).c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return NoAclHere(errno);
    mode_t mode = 0;
    if (acl_equiv_mode(acl, &mode) == 0) {
        acl_free(acl);
        acl = nullptr;
    }
    return true;
}

// Gives the file `fd` the ACL `acl` (null: its bits alone), then the bits
// `mode` (set-id bits too), whose group bits are the ACL's mask. Where the
// file system takes no ACL, `plain` are its bits.
bool GiveAclAndMode(int fd, acl_t acl, mode_t mode, mode_t plain)
{
    if (acl) {
        if (acl_set_fd(fd, acl) != 0) {
            if (!NoAclHere(errno))
                return false;
            mode = plain;
        }
    } else if (acl_extended_fd(fd) == 1) {
        // An ACL the folder's default gave the private file goes.
        acl_t bare = acl_from_mode(mode);
        const bool set = bare && acl_set_fd(fd, bare) == 0;
        const int error = errno;
        if (bare)
            acl_free(bare);
        if (!set) {
            errno = error;
            return false;
        }
    }
    return ::fchmod(fd, mode) == 0;
}

// Narrows the default ACL `acl` of a folder to the access ACL the kernel
// gives an entry made there with `mode`: the owner, the group class and the
// others each get at most what `mode` gives them. False when an entry could
// not be read or changed.
bool NarrowAsMade(acl_t acl, mode_t mode)
{
    bool masked = false;
    ChangeEntries(acl, [&](acl_tag_t tag, unsigned bits) {
        masked = masked || tag == ACL_MASK;
        return bits;
    });
    return ChangeEntries(acl, [&](acl_tag_t tag, unsigned bits) {
        if (tag == ACL_USER_OBJ)
            return bits & (mode >> 6 & 7);
        if (tag == (masked ? ACL_MASK : ACL_GROUP_OBJ))
            return bits & (mode >> 3 & 7);
        if (tag == ACL_OTHER)
            return bits & (mode & 7);
        return bits;
    });
}

// The default ACL of the open folder `folder`, or null where it has none
// (or its file system keeps none: `missing` is then set; where it could not
// be read, it is not).
acl_t ReadDefaultAcl(int folder, bool& missing)
{
    acl_t acl = acl_get_file(PathOf(folder).c_str(), ACL_TYPE_DEFAULT);
    missing = acl ? acl_entries(acl) <= 0 : NoAclHere(errno);
    if (acl && missing) {
        acl_free(acl);
        return nullptr;
    }
    return acl;
}

// The default ACL of the open folder `folder` as a new file made there with
// `mode` gets it, or null where the folder has none.
acl_t DefaultAclFor(int folder, mode_t mode)
{
    bool missing = false;
    acl_t acl = ReadDefaultAcl(folder, missing);
    if (acl && !NarrowAsMade(acl, mode)) {
        acl_free(acl);
        return nullptr;
    }
    return acl;
}

// The bits a plain open(O_CREAT) or mkdir asks for: 0666 for a file, 0777
// for a folder, whose "x" lets others enter it.
mode_t PlainModeOf(const struct stat& st)
{
    return S_ISDIR(st.st_mode) ? 0777 : 0666;
}

// The permission bits an entry made with `mode` in the open folder
// `folder` gets, as the kernel gives them: those of the folder's default
// ACL, else `mode` without the creation mask.
mode_t NewEntryBits(int folder, mode_t mode)
{
    if (acl_t acl = DefaultAclFor(folder, mode)) {
        const mode_t bits = ModeOf(acl);
        acl_free(acl);
        return bits;
    }
    return mode & ~CreationMask() & 0777;
}

// The rights the group of a new entry made with `plain` gets in the open
// folder `folder`.
unsigned NewGroupBits(int folder, mode_t plain)
{
    return NewEntryBits(folder, plain) >> 3 & 7;
}

// An ACL's entries as (tag, whom it names, bits), sorted; false where one
// could not be read.
struct AclEntry {
    acl_tag_t tag;
    unsigned long id;  // the user or group a named entry names, else 0
    unsigned bits;
    auto operator<=>(const AclEntry&) const = default;
};

bool EntriesOf(acl_t acl, std::vector<AclEntry>& entries)
{
    entries.clear();
    const bool read = ForEachEntry(acl, [&](acl_entry_t entry, acl_tag_t tag, acl_permset_t perms) {
        unsigned long id = 0;
        if (tag == ACL_USER || tag == ACL_GROUP) {
            void* named = acl_get_qualifier(entry);
            if (!named)
                return false;
            id = tag == ACL_USER ? *static_cast<uid_t*>(named) : *static_cast<gid_t*>(named);
            acl_free(named);
        }
        entries.push_back({tag, id, BitsOf(perms)});
        return true;
    });
    std::sort(entries.begin(), entries.end());
    return read;
}

// The bits `entries` give the entry `tag`/`id`: none where it is not named;
// a missing mask is the owning group's.
unsigned BitsFor(const std::vector<AclEntry>& entries, acl_tag_t tag, unsigned long id)
{
    for (const AclEntry& entry : entries)
        if (entry.tag == tag && entry.id == id)
            return entry.bits;
    return tag == ACL_MASK ? BitsFor(entries, ACL_GROUP_OBJ, 0) : 0;
}

// The ACL of `type` of the open file `fd` as entries; an empty list where
// it has none (a default ACL) or its file system keeps none. False where
// it could not be read.
bool ReadEntries(int fd, acl_type_t type, std::vector<AclEntry>& entries)
{
    entries.clear();
    acl_t acl = acl_get_file(PathOf(fd).c_str(), type);
    if (!acl)
        return NoAclHere(errno);
    const bool read = EntriesOf(acl, entries);
    acl_free(acl);
    return read;
}

}  // namespace

bool IsNoWiderThanNewEntry(int fd, int folder, mode_t mode)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    // What the kernel gives an entry made there: the folder's default ACL
    // narrowed by `mode`, else `mode` without the creation mask. The
    // default ACL is read once, and all that follows is judged by that one
    // reading: its owner may change it at any moment, and two readings
    // could each pass what the other would refuse.
    bool missing = false;
    acl_t defaults = ReadDefaultAcl(folder, missing);
    if (!defaults && !missing)
        return false;
    std::vector<AclEntry> made, madeDefaults;
    if (defaults) {
        const bool read =
            EntriesOf(defaults, madeDefaults) && NarrowAsMade(defaults, mode) && EntriesOf(defaults, made);
        acl_free(defaults);
        if (!read)
            return false;
    } else {
        const mode_t bits = mode & ~CreationMask() & 0777;
        made = {{ACL_USER_OBJ, 0, bits >> 6 & 7u}, {ACL_GROUP_OBJ, 0, bits >> 3 & 7u}, {ACL_OTHER, 0, bits & 7u}};
    }
    const unsigned madeGroupClass = BitsFor(made, ACL_MASK, 0);
    if ((st.st_mode >> 3 & 7 & ~madeGroupClass) != 0 || (st.st_mode & 7 & ~BitsFor(made, ACL_OTHER, 0)) != 0)
        return false;
    // The bits show the group class alone: each user and group the ACL
    // names, and the owning group under a mask, as made or narrower.
    std::vector<AclEntry> has, own;
    if (!ReadEntries(fd, ACL_TYPE_ACCESS, has))
        return false;
    for (const AclEntry& entry : has)
        if (entry.tag != ACL_USER_OBJ && (entry.bits & ~BitsFor(made, entry.tag, entry.id)) != 0)
            return false;
    // What the folder gives what is made in it later is what the folder
    // above gives: a default ACL of its own would pass its names on.
    if (!S_ISDIR(st.st_mode))
        return true;
    return ReadEntries(fd, ACL_TYPE_DEFAULT, own) && own == madeDefaults;
}

mode_t CreationMask()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    std::string status;
    if (fd >= 0) {
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                status.append(chunk, static_cast<size_t>(got));
        ::close(fd);
    }
    const size_t at = status.find("\nUmask:");
    if (at == std::string::npos)
        return 077;
    return static_cast<mode_t>(std::strtoul(status.c_str() + at + 7, nullptr, 8) & 0777);
}

bool IsInGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
    return count > 0 && ::getgroups(count, groups.data()) == count &&
           std::find(groups.begin(), groups.end(), group) != groups.end();
}

FileAccess::FileAccess() = default;
FileAccess::~FileAccess() = default;
FileAccess::FileAccess(FileAccess&&) noexcept = default;
FileAccess& FileAccess::operator=(FileAccess&&) noexcept = default;

bool FileAccess::Read(int fd)
{
    m_read = false;
    m_acl.reset();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    m_mode = st.st_mode & 07777;
    acl_t acl = nullptr;
    if (!ReadExtendedAcl(fd, acl)) {
        if (errno == ENOMEM)
            return false;
        // An ACL that cannot be read may give the group less than its
        // bits say (they are its mask): the group gets nothing.
        m_mode &= ~S_IRWXG;
    } else if (acl) {
        m_acl.reset(new (std::nothrow) Acl(acl));
        if (!m_acl) {
            acl_free(acl);
            errno = ENOMEM;
            return false;
        }
    }
    m_owner = st.st_uid;
    m_group = st.st_gid;
    m_read = true;
    return true;
}

bool FileAccess::GiveTo(int fd, int folder) const
{
    struct stat made;
    if (!m_read || ::fstat(fd, &made) != 0)
        return false;
    const bool own = m_owner == ::geteuid();
    const bool isFolder = S_ISDIR(made.st_mode);
    mode_t mode = m_mode & (own ? 07777 : 0777);
    if (!own)
        mode = (mode & ~S_IWOTH) | S_IRUSR | S_IWUSR | (isFolder ? S_IXUSR : 0);
    // A folder stays one its user may enter, fill and build again, even
    // where the one it replaces was made read-only to them too (0555):
    // otherwise nothing in it could be removed or replaced later.
    if (isFolder)
        mode |= S_IRWXU;
    const bool groupKept =
        IsInGroup(m_group) && (made.st_gid == m_group || ::fchown(fd, static_cast<uid_t>(-1), m_group) == 0);
    const unsigned allowed = groupKept ? 7 : NewGroupBits(folder, PlainModeOf(made));
    if (!groupKept)
        mode = (mode & ~(S_IRWXG | S_ISGID)) | (mode & allowed << 3);
    // A folder made in a team's folder keeps the setgid bit it was made
    // with, so that what is made in it stays the team's.
    if (isFolder)
        mode |= made.st_mode & S_ISGID;
    if (!m_acl)
        return GiveAclAndMode(fd, nullptr, mode, mode);

    acl_t acl = acl_dup(m_acl->acl);
    if (!acl)
        return false;
    // The owner and the others as the bits say; the group class narrowed
    // where the group is not kept (the users and groups the ACL names too,
    // in another user's file), and the mask with it.
    unsigned before = 0, after = 0, group = 0;
    bool ok = ChangeEntries(acl, [&](acl_tag_t tag, unsigned bits) {
        unsigned now = bits;
        if (tag == ACL_USER_OBJ)
            now = mode >> 6 & 7;
        else if (tag == ACL_OTHER)
            now = mode & 7;
        else if (tag == ACL_GROUP_OBJ)
            now = groupKept ? bits : bits & allowed;
        else if (tag == ACL_USER || tag == ACL_GROUP)
            now = own || groupKept ? bits : bits & allowed;
        if (tag == ACL_GROUP_OBJ)
            group = now;
        if (tag == ACL_GROUP_OBJ || tag == ACL_USER || tag == ACL_GROUP) {
            before |= bits;
            after |= now;
        }
        return now;
    });
    unsigned mask = 7;
    ok = ok && ChangeEntries(acl, [&](acl_tag_t tag, unsigned bits) {
             if (tag != ACL_MASK)
                 return bits;
             mask = after == before ? bits : bits & after;
             return mask;
         });
    const mode_t special = mode & 07000;
    const mode_t withAcl = special | (mode & 0707) | mask << 3;
    const mode_t plain = special | (mode & 0707) | (group & mask) << 3;
    ok = ok && GiveAclAndMode(fd, acl, withAcl, plain);
    const int error = errno;
    acl_free(acl);
    errno = error;
    return ok;
}

bool FileAccess::GiveNewFileAccess(int fd, int folder)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return false;
    const mode_t plain = PlainModeOf(made);
    acl_t acl = DefaultAclFor(folder, plain);
    mode_t mode = acl ? ModeOf(acl) : plain & ~CreationMask();
    if (S_ISDIR(made.st_mode))
        mode |= made.st_mode & S_ISGID;  // as mkdir gives it in a team's folder
    const bool ok = GiveAclAndMode(fd, acl, mode, mode);
    const int error = errno;
    if (acl)
        acl_free(acl);
    errno = error;
    return ok;
}

void FileAccess::AsUsersNewFile()
{
    m_mode = (m_mode & 0777) | S_IRUSR | S_IWUSR;
}
