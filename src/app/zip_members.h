#pragma once
// The rules for the members of a zip archive that the program reads or
// unpacks: a member whose stored name is absolute or climbs with "..", and
// a link, device, pipe or socket member, is never taken. The toolkit's zip
// reader makes every name relative and keeps only "file" or "folder" of a
// member's type, so the stored names and types are read from the archive's
// central directory. An archive in which two members' data overlap, or a
// member's local header lies inside another member's data (a "zip bomb"
// that unpacks the same bytes over and over), is refused whole.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <memory>

class wxInputStream;
class wxZipEntry;

class ZipMemberFacts {
public:
    // Reads the central directory of `archive` (where the toolkit's reader
    // finds it; not through zip64 end records).
    explicit ZipMemberFacts(const wxString& archive);

    // True for a member stored under an absolute name, for a link, device,
    // pipe or socket member, for a member not in the directory read, and
    // for every member of an archive whose members overlap.
    bool Refuses(const wxZipEntry& entry) const;

    // True when the directory places two members' data, or a member's local
    // header and another member's data, on the same bytes.
    bool MembersOverlap() const { return m_overlap; }

private:
    struct Facts {
        unsigned type = 0;  // the Unix file type, 0 when not stored
        bool absolute = false;
    };
    std::map<wxString, Facts> m_facts;  // by the member's internal name
    bool m_overlap = false;
};

// The parts of a relative member name ("." and empty parts dropped), or
// false when the name is empty, absolute or climbs with "..".
bool SplitSafeMemberName(const wxString& name, wxArrayString& parts);

// The location of a member of a zip archive: the archive's path, "#zip:" and
// the member's name as the archive stores it ("texts.zip#zip:a.txt").
wxString ZipMemberLocation(const wxString& archive, const wxString& member);

// Splits a location at its first "#zip:" (letter case ignored) into the
// archive's path and the member's name. The name is taken whole, never read
// as a location again: "#" and ":" in it are part of the name. False when
// the location holds no "#zip:"; either part may be empty (and opens
// nothing).
bool SplitZipMemberLocation(const wxString& location, wxString& archive, wxString& member);

// What the user is told of an archive refused whole because its members
// overlap.
wxString OverlappingMembersText(const wxString& archive);

// The member of `archive` named `member`, open for reading, when it is a file
// that the rules above take; else null (nothing else is ever opened), and
// `archiveRefused`, when given, says whether the whole archive is refused
// (its members overlap). The stream owns the archive file. The archive's
// directory is read when one of its members is first opened and kept while
// the file stays as it was (the same file, size and times), so that a pass
// over many members reads it once.
// Only stored and deflated members that are not encrypted open; a member's
// text whose length or CRC differs from the directory's ends in a read error.
std::unique_ptr<wxInputStream> OpenZipMember(const wxString& archive, const wxString& member,
                                             bool* archiveRefused = nullptr);
