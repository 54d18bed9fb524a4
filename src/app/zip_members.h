#pragma once
// The rules for the members of a zip archive that the program reads or
// unpacks: a member whose stored name is absolute or climbs with "..", and
// a link, device, pipe or socket member, is never taken. The toolkit's zip
// reader makes every name relative and keeps only "file" or "folder" of a
// member's type, so the stored names and types are read from the archive's
// central directory.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>

class wxZipEntry;

class ZipMemberFacts {
public:
    // Reads the central directory of `archive` (where the toolkit's reader
    // finds it; not through zip64 end records).
    explicit ZipMemberFacts(const wxString& archive);

    // True for a member stored under an absolute name, for a link, device,
    // pipe or socket member, and for a member not in the directory read.
    bool Refuses(const wxZipEntry& entry) const;

private:
    struct Facts {
        unsigned type = 0;  // the Unix file type, 0 when not stored
        bool absolute = false;
    };
    std::map<wxString, Facts> m_facts;  // by the member's internal name
};

// The parts of a relative member name ("." and empty parts dropped), or
// false when the name is empty, absolute or climbs with "..".
bool SplitSafeMemberName(const wxString& name, wxArrayString& parts);
