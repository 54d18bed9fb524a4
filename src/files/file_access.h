#pragma once
// Who may read and write a file: its owner, its group, its permission bits
// and its access control list (ACL). A save writes its text into a private
// file, and gives that file the access of the file it replaces (or of the
// file it copies) only once the whole text is there: no byte of it is ever
// open to anyone the replaced file was not open to.

#include <sys/types.h>

#include <memory>

// The access of one file, read from an open descriptor of it.
class FileAccess {
public:
    FileAccess();
    ~FileAccess();
    FileAccess(FileAccess&&) noexcept;
    FileAccess& operator=(FileAccess&&) noexcept;

    // Of the open file `fd` (any descriptor of it, O_PATH too). False with
    // errno when it cannot be read.
    bool Read(int fd);
    bool IsRead() const { return m_read; }

    // The file `fd`, written by this user, gets the access of the file read
    // here, as `sed -i` gives its new file the access of the one it
    // replaces: its group where the user is in that group (the
    // administrator may give any group, but the group of someone who put a
    // file at the name, or of the folder it stands in, is no team of
    // theirs), then its bits and its ACL. Another user's file lends no
    // write for others and no set-id bits, and the user keeps reading and
    // writing what is now their file. Where the group is not kept, the
    // group's rights (and, for another user's file, those of the users and
    // groups its ACL names) are at most those a new file's group gets in
    // `folder`: nothing is wider than the file it replaces. A file system
    // that cannot take the ACL gives the group the rights of the ACL's
    // owning group, never those of its mask. False with errno when a step
    // failed.
    //
    // A folder (a rebuilt website's) takes the same from the folder it
    // replaces, its "x" bits as its others, and the user keeps full rights
    // to it (rwx), even where the folder it replaces was read-only to them
    // too; the group's rights where the group is not kept are at most those
    // of a new folder's group. Its access ACL is what it gets: its default
    // ACL (what entries made in it later get) stays the one it was made
    // with, and it keeps the setgid bit it was made with in a team's folder.
    bool GiveTo(int fd, int folder) const;

    // The file `fd`, made private in the open folder `folder`, gets what a
    // plain open(O_CREAT, 0666) there would have given it: the folder's
    // default ACL where it has one, else the bits the user's mask allows.
    // A folder, made closed, gets what a plain mkdir(0777) would have given
    // it, and keeps the setgid bit it was made with.
    static bool GiveNewFileAccess(int fd, int folder);

    // What was read becomes the access of a new file of the user's made
    // from that file (a project converted from it): no more open to others
    // than it, but the user may read and write it, and it takes no set-id
    // or sticky bits.
    void AsUsersNewFile();

private:
    struct Acl;
    bool m_read = false;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    std::unique_ptr<Acl> m_acl;  // null where the bits say all
};

// The user's file-creation mask, read without setting it (umask(2) changes
// it for every thread while it is asked); 077 where the system does not
// tell it.
mode_t CreationMask();

// Whether the open entry `fd` of the open folder `folder` is open to no
// one beyond what an entry made there with `mode` would be, as the kernel
// makes it: its group and others get no more than the creation mask or the
// folder's default ACL gives them, its ACL names no user or group (nor
// gives more to one) that the default ACL does not, and, a folder, its
// default ACL is the folder's own. False too where an ACL cannot be read.
bool IsNoWiderThanNewEntry(int fd, int folder, mode_t mode);

// Whether the process is in the group `group`.
bool IsInGroup(gid_t group);
