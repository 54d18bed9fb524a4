#pragma once
// Where a website goes: the web root typed in the builder, the target folder
// it names and what is there now, and the names of the text pages. Plain
// functions; nothing here opens a window.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The web root the builder uses for what is typed in its field: one leading
// "." dropped and every space removed. Nothing left stays empty, which the
// builder refuses with a message; the field itself is never rewritten.
wxString NormaliseWebRoot(const wxString& text);

// Why a (normalised) web root cannot name a folder directly inside the
// website folder; empty when it can.
wxString WebRootProblem(const wxString& root);

// What stands at a name: nothing, or the entry of this device and inode (a
// link there is itself that entry).
struct EntryId {
    bool present = false;
    unsigned long long device = 0, inode = 0;
    bool operator==(const EntryId&) const = default;
};

// The state of the target folder: the website folder's real path plus the
// web root.
enum class TargetKind {
    Missing,     // nothing there: it will be made
    Empty,       // an empty folder: reused as it is
    HasEntries,  // a folder with entries, or a link: removed first (after asking)
    Refused,     // the site cannot go there; `message` says why
};

struct TargetState {
    TargetKind kind = TargetKind::Refused;
    wxString target;   // full path (website folder resolved), empty when refused early
    wxString message;  // what the builder's message field shows
    wxString question; // asked before anything is removed (removeFirst)
    EntryId entry;     // what stood at `target` as it was evaluated
    bool okEnabled() const { return kind != TargetKind::Refused; }
    bool removeFirst() const { return kind == TargetKind::HasEntries; }
};

// Evaluates the target without walking it (it stops at the first entry).
// `projectDir` and `homeDir` are folders the target must never be, nor lie
// inside (compared as real paths); either may be empty.
TargetState EvaluateTarget(const wxString& websiteDir, const wxString& webRoot, const wxString& projectDir,
                           const wxString& homeDir);

// The real path of an existing file or folder; empty when it cannot be had.
wxString RealPath(const wxString& path);

// The name of a project item's text page: the item's file name without
// folder and extension (web addresses: the last part of the address's path;
// archive members: the member's name).
wxString ItemBaseName(const wxString& entry);

// One page name per item, in item order, all different: a name already
// taken gets "_2", "_3" ...; an empty name becomes "text" plus the item's
// number (from 1).
std::vector<wxString> TextPageNames(const wxArrayString& entries);

// A name percent-encoded for use in a link as encodeURIComponent encodes
// it (UTF-8; every byte outside letters, digits and "-._~!'()*" encoded).
// The result may hold "'": it goes into an attribute escaped.
wxString PercentEncode(const wxString& name);
