#include "app/zip_members.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsoluteName(const wxString& raw)
{
    return raw.StartsWith("/") || raw.StartsWith("\\") || (raw.length() > 1 && raw[1] == ':');
}

// A little-endian field of `width` bytes at `at`, or false when the bytes
// end before it.
bool Field(const std::vector<unsigned char>& bytes, size_t at, size_t width, unsigned& value)
{
    if (at > bytes.size() || bytes.size() - at < width)
        return false;
    value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return true;
}

unsigned Field(const std::vector<unsigned char>& bytes, size_t at, size_t width)
{
    unsigned value = 0;
    Field(bytes, at, width, value);
    return value;
}

bool HasSignature(const std::vector<unsigned char>& bytes, size_t at, unsigned signature)
{
    unsigned value;
    return Field(bytes, at, 4, value) && value == signature;
}

constexpr unsigned kEndSignature = 0x06054b50u;
constexpr unsigned kDirectorySignature = 0x02014b50u;
constexpr size_t kEndSize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr unsigned kLocalSignature = 0x04034b50u;
constexpr size_t kLocalHeaderSize = 30;

// A 64-bit little-endian field, or 0 when the bytes end before it.
uint64_t Field64(const std::vector<unsigned char>& bytes, size_t at)
{
    unsigned low, high;
    if (!Field(bytes, at, 4, low) || !Field(bytes, at + 4, 4, high))
        return 0;
    return uint64_t(high) << 32 | low;
}

// The bytes of an archive from `start` up to `end`.
struct Span {
    uint64_t start = 0, end = 0;
    bool operator<(const Span& other) const { return start < other.start; }
};

// The bytes a member takes in its archive, as its directory entry at `p`
// places them: from its local header to the end of its data. The local
// header's own extra field is not known here, so this is the least the
// member can take. Sizes and offsets that do not fit in 32 bits are read
// from the entry's zip64 extra field.
Span MemberSpan(const std::vector<unsigned char>& dir, size_t p, unsigned nameLength, unsigned extraLength)
{
    constexpr unsigned kInZip64 = 0xFFFFFFFFu;
    uint64_t size = Field(dir, p + 24, 4), compressed = Field(dir, p + 20, 4), offset = Field(dir, p + 42, 4);
    const size_t extraEnd = p + kDirectoryEntrySize + nameLength + extraLength;
    for (size_t at = extraEnd - extraLength; at + 4 <= extraEnd;) {
        const size_t length = Field(dir, at + 2, 2), next = at + 4 + length;
        if (Field(dir, at, 2) == 1 && next <= extraEnd) {
            size_t value = at + 4;
            for (uint64_t* field : {&size, &compressed, &offset})
                if (*field == kInZip64 && value + 8 <= next) {
                    *field = Field64(dir, value);
                    value += 8;
                }
        }
        at = next;
    }
    const uint64_t header = kLocalHeaderSize + nameLength, room = UINT64_MAX - offset;
    return {offset, room < header || room - header < compressed ? UINT64_MAX : offset + header + compressed};
}

// True when some two spans share a byte. Each member's span must end where
// the next one, in the order of their starts, begins at the latest.
bool AnyOverlap(std::vector<Span>& spans)
{
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i - 1].end > spans[i].start)
            return true;
    return false;
}

// The central directory's bytes: where the end record says, else right
// before the end record (an archive behind other bytes, as a self-extracting
// one), as the toolkit's reader looks for it. Not through zip64 end records.
bool ReadCentralDirectory(const wxString& archive, std::vector<unsigned char>& dir)
{
    wxFFile file(archive, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    if (size < wxFileOffset(kEndSize))
        return false;
    const wxFileOffset tail = std::min<wxFileOffset>(size, kEndSize + 65535);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    if (!file.Seek(size - tail) || file.Read(end.data(), end.size()) != end.size())
        return false;
    size_t at = end.size() - kEndSize + 1;
    while (at-- > 0 && !HasSignature(end, at, kEndSignature)) {
    }
    unsigned directorySize, directoryOffset;
    if (at == size_t(-1) || !Field(end, at + 12, 4, directorySize) || !Field(end, at + 16, 4, directoryOffset))
        return false;
    const wxFileOffset endRecord = size - tail + wxFileOffset(at);
    if (directorySize > endRecord)
        return false;
    auto readAt = [&](wxFileOffset offset) {
        dir.assign(directorySize, 0);
        return offset >= 0 && offset + wxFileOffset(directorySize) <= endRecord && file.Seek(offset) &&
               file.Read(dir.data(), dir.size()) == dir.size() &&
               (dir.empty() || HasSignature(dir, 0, kDirectorySignature));
    };
    return readAt(directoryOffset) || readAt(endRecord - directorySize);
}

}  // namespace

ZipMemberFacts::ZipMemberFacts(const wxString& archive)
{
    std::vector<unsigned char> dir;
    if (!ReadCentralDirectory(archive, dir))
        return;
    std::vector<Span> spans;
    for (size_t p = 0; HasSignature(dir, p, kDirectorySignature);) {
        unsigned nameLength, extraLength, commentLength;
        if (!Field(dir, p + 28, 2, nameLength) || !Field(dir, p + 30, 2, extraLength) ||
            !Field(dir, p + 32, 2, commentLength))
            break;
        const size_t next = p + kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (next > dir.size())
            break;
        // Names flagged as UTF-8 are read as UTF-8, as the toolkit does.
        const bool utf8 = Field(dir, p + 8, 2) & 0x0800;
        const wxMBConv& conv = utf8 ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvLocal;
        const wxString raw(reinterpret_cast<const char*>(dir.data() + p + kDirectoryEntrySize), conv, nameLength);
        Facts& facts = m_facts[wxZipEntry::GetInternalName(raw, wxPATH_UNIX)];
        if (Field(dir, p + 5, 1) == wxZIP_SYSTEM_UNIX)
            facts.type |= (Field(dir, p + 38, 4) >> 16) & S_IFMT;
        facts.absolute = facts.absolute || IsAbsoluteName(raw);
        spans.push_back(MemberSpan(dir, p, nameLength, extraLength));
        p = next;
    }
    m_overlap = AnyOverlap(spans);
}

bool ZipMemberFacts::Refuses(const wxZipEntry& entry) const
{
    // A member that the directory read here does not hold is not taken.
    auto it = m_facts.find(entry.GetInternalName());
    if (m_overlap || it == m_facts.end())
        return true;
    const unsigned type = it->second.type;
    return it->second.absolute || (type != 0 && type != S_IFREG && type != S_IFDIR);
}

bool SplitSafeMemberName(const wxString& name, wxArrayString& parts)
{
    if (name.empty() || IsAbsoluteName(name) || wxFileName(name).HasVolume())
        return false;
    wxString slashed = name;
    slashed.Replace("\\", "/");
    for (const wxString& part : wxSplit(slashed, '/', '\0'))
        if (part == "..")
            return false;
    wxArrayString kept;
    for (const wxString& part : wxSplit(name, '/', '\0'))
        if (!part.empty() && part != ".")
            kept.Add(part);
    parts = kept;
    return !parts.empty();
}

wxString ZipMemberLocation(const wxString& archive, const wxString& member)
{
    return archive + "#zip:" + member;
}

bool SplitZipMemberLocation(const wxString& location, wxString& archive, wxString& member)
{
    const size_t at = location.Lower().find("#zip:");
    if (at == wxString::npos)
        return false;
    archive = location.Left(at);
    member = location.Mid(at + 5);
    return true;
}

namespace {

// What tells one state of an archive file from another: a rewritten or
// replaced archive differs in one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modified = 0, changed = 0;
    long modifiedNs = 0, changedNs = 0;

    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim.tv_sec),
          changed(st.st_ctim.tv_sec), modifiedNs(st.st_mtim.tv_nsec), changedNs(st.st_ctim.tv_nsec)
    {
    }
    bool operator==(const FileStamp&) const = default;
};

// Where a member's data lies in its archive and how it is stored, as the
// archive's central directory says.
struct MemberData {
    wxFileOffset header = 0;  // the member's local header
    wxFileOffset compressedSize = 0, size = 0;
    wxUint32 crc = 0;
    int method = 0;
    int flags = 0;
};

// An archive's members as the toolkit's reader lists them, by internal name:
// the first member of each name (where it lies and how it is stored), or
// nothing when the rules above refuse it. An archive whose members overlap
// is refused whole and lists none.
struct Catalogue {
    wxString archive;
    FileStamp stamp;
    std::map<wxString, std::optional<MemberData>> members;
    bool refused = false;
};

std::unique_ptr<Catalogue> ReadCatalogue(const wxString& archive, const FileStamp& stamp)
{
    auto catalogue = std::make_unique<Catalogue>(Catalogue{archive, stamp, {}, false});
    wxFFileInputStream file(archive, "rb");
    wxZipInputStream zip(file);
    if (!file.IsOk() || !zip.IsOk())
        return catalogue;
    const ZipMemberFacts facts(archive);
    catalogue->refused = facts.MembersOverlap();
    if (catalogue->refused)
        return catalogue;  // no member of it opens
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        const wxString name = entry->GetInternalName();
        if (catalogue->members.count(name))
            continue;
        wxArrayString parts;
        std::optional<MemberData>& member = catalogue->members[name];
        if (!entry->IsDir() && !facts.Refuses(*entry) && SplitSafeMemberName(name, parts))
            member = MemberData{entry->GetOffset(), entry->GetCompressedSize(), entry->GetSize(),
                                entry->GetCrc(),    entry->GetMethod(),         entry->GetFlags()};
    }
    return catalogue;
}

// The catalogues of the archives read last, the latest first. A pass over a
// project's items opens member after member of the same few archives; each
// archive's directory is read once while the archive stays as it was.
// Members are opened on the window's thread; the lock keeps the list whole
// whoever asks.
constexpr size_t kKeptCatalogues = 8;
std::mutex g_cataloguesLock;
std::list<std::unique_ptr<Catalogue>> g_catalogues;

// The catalogue of `archive` in the state `stamp`, first in the list: the
// one kept, or one read now. Null when the file at `archive` is no longer
// the one in that state.
Catalogue* CatalogueOf(const wxString& archive, const FileStamp& stamp)
{
    auto it = std::find_if(g_catalogues.begin(), g_catalogues.end(),
                           [&](const std::unique_ptr<Catalogue>& c) { return c->archive == archive; });
    if (it != g_catalogues.end() && (*it)->stamp == stamp) {
        g_catalogues.splice(g_catalogues.begin(), g_catalogues, it);
        return g_catalogues.front().get();
    }
    if (it != g_catalogues.end())
        g_catalogues.erase(it);
    wxStructStat st;
    if (wxStat(archive, &st) != 0 || FileStamp(st) != stamp)
        return nullptr;
    g_catalogues.push_front(ReadCatalogue(archive, stamp));
    if (g_catalogues.size() > kKeptCatalogues)
        g_catalogues.pop_back();
    return g_catalogues.front().get();
}

// The data of the member named `wanted` (an internal name) of `archive` in
// the state `stamp`, when the rules take it; `refused` tells whether the
// whole archive is refused.
std::optional<MemberData> FindMember(const wxString& archive, const FileStamp& stamp, const wxString& wanted,
                                     bool& refused)
{
    std::lock_guard<std::mutex> lock(g_cataloguesLock);
    const Catalogue* catalogue = CatalogueOf(archive, stamp);
    refused = catalogue && catalogue->refused;
    if (!catalogue)
        return std::nullopt;
    auto it = catalogue->members.find(wanted);
    return it == catalogue->members.end() ? std::nullopt : it->second;
}

// The CRC-32 of zip archives (the polynomial 0xEDB88320, reflected),
// continued from `crc` over `size` bytes.
wxUint32 Crc32(wxUint32 crc, const unsigned char* bytes, size_t size)
{
    static const std::array<wxUint32, 256> table = [] {
        std::array<wxUint32, 256> t{};
        for (wxUint32 n = 0; n < 256; ++n) {
            wxUint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The bytes of an open archive file from `start` on, `length` of them, read
// where asked (the file's own position is never used).
class ArchiveRange : public wxInputStream {
public:
    ArchiveRange(std::unique_ptr<wxFile> file, wxFileOffset start, wxFileOffset length)
        : m_file(std::move(file)), m_start(start), m_length(length)
    {
    }
    wxFileOffset GetLength() const override { return m_length; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const wxFileOffset left = m_length - m_position;
        if (left <= 0) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const ssize_t read =
            pread(m_file->fd(), buffer, static_cast<size_t>(std::min<wxFileOffset>(left, size)), m_start + m_position);
        if (read <= 0) {
            m_lasterror = read == 0 ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
            return 0;
        }
        m_position += read;
        return static_cast<size_t>(read);
    }
    wxFileOffset OnSysTell() const override { return m_position; }

private:
    std::unique_ptr<wxFile> m_file;
    wxFileOffset m_start, m_length, m_position = 0;
};

// A member's text: its stored or inflated bytes, ending in a read error when
// they are more or fewer than the directory says, or their CRC differs.
class MemberStream : public wxInputStream {
public:
    MemberStream(std::unique_ptr<wxInputStream> data, const MemberData& member)
        : m_data(std::move(data)), m_member(member)
    {
    }
    wxFileOffset GetLength() const override { return m_member.size; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_failed) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        const size_t got = m_data->Read(buffer, size).LastRead();
        m_crc = Crc32(m_crc, static_cast<const unsigned char*>(buffer), got);
        m_count += got;
        if (m_count > m_member.size)
            return Fail(), 0;
        if (got == 0) {
            if (!m_data->Eof() || m_count != m_member.size || m_crc != m_member.crc)
                Fail();
            else
                m_lasterror = wxSTREAM_EOF;
        }
        return got;
    }
    wxFileOffset OnSysTell() const override { return m_count; }

private:
    void Fail()
    {
        m_failed = true;
        m_lasterror = wxSTREAM_READ_ERROR;
    }

    std::unique_ptr<wxInputStream> m_data;
    MemberData m_member;
    wxFileOffset m_count = 0;
    wxUint32 m_crc = 0;
    bool m_failed = false;
};

}  // namespace

wxString OverlappingMembersText(const wxString& archive)
{
    return wxString::Format(
        _("'%s' is refused: members of this zip archive share their data, as only a damaged or hostile archive has "
          "them."),
        archive);
}

std::unique_ptr<wxInputStream> OpenZipMember(const wxString& archive, const wxString& member, bool* archiveRefused)
{
    wxLogNull quiet;  // the caller says what could not be opened
    auto file = std::make_unique<wxFile>();
    struct stat st;
    if (!file->Open(archive, wxFile::read) || fstat(file->fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    // The member as the catalogue of this very file (its stamp taken from
    // the file opened here) has it: stored or deflated, not encrypted.
    bool refused = false;
    const std::optional<MemberData> data =
        FindMember(archive, FileStamp(st), wxZipEntry::GetInternalName(member, wxPATH_UNIX), refused);
    if (archiveRefused)
        *archiveRefused = refused;
    if (!data || (data->flags & 1) || (data->method != wxZIP_METHOD_STORE && data->method != wxZIP_METHOD_DEFLATE))
        return nullptr;
    // Its data follows its local header, whose name and extra field may
    // differ in length from the directory's.
    std::vector<unsigned char> header(kLocalHeaderSize);
    if (pread(file->fd(), header.data(), header.size(), data->header) != ssize_t(header.size()) ||
        !HasSignature(header, 0, kLocalSignature))
        return nullptr;
    const wxFileOffset start =
        data->header + wxFileOffset(kLocalHeaderSize) + Field(header, 26, 2) + Field(header, 28, 2);
    std::unique_ptr<wxInputStream> bytes = std::make_unique<ArchiveRange>(std::move(file), start, data->compressedSize);
    if (data->method == wxZIP_METHOD_DEFLATE)
        bytes = std::make_unique<wxZlibInputStream>(bytes.release(), wxZLIB_NO_HEADER);
    if (!bytes->IsOk())
        return nullptr;
    return std::make_unique<MemberStream>(std::move(bytes), *data);
}
