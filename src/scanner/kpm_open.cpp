// Opening the scanning machine's input: local files, archive members, "file:"
// URIs and web pages (fetched with libcurl, read as plain text).

#include "scanner/kpm.h"

#include "app/core_host.h"
#include "app/kiv5_core.h"
#include "app/zip_members.h"
#include "files/output_file.h"
#include "scanner/html_text.h"
#include "scanner/web_encoding_labels.h"
#include "scanner/web_fetch.h"
#include "scanner/web_page_kind.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_filter.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

bool StartsWithCaseless(const wxString& text, const char* prefix)
{
    return text.Lower().StartsWith(prefix);
}

void RegisterArchiveHandlers()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxFilterFSHandler);
}


}  // namespace

bool IsWebAddress(const wxString& location)
{
    return StartsWithCaseless(location, "http://") || StartsWithCaseless(location, "https://") ||
           StartsWithCaseless(location, "ftp://");
}

// The value of a hexadecimal digit given as one byte of UTF-8, or -1: a byte
// of a character beyond ASCII is no digit (and no character of its own).
static int HexByteValue(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x80 ? HexDigitValue(wxUniChar(value)) : -1;
}

wxString FileUriToPath(const wxString& uri)
{
    wxString rest = uri.Mid(5);  // after "file:"
    if (rest.StartsWith("//")) {
        size_t slash = rest.find('/', 2);
        rest = slash == wxString::npos ? wxString() : rest.Mid(slash);
    }
    std::string bytes;
    wxScopedCharBuffer utf8 = rest.utf8_str();
    const char* s = utf8.data();
    const size_t n = utf8.length();
    for (size_t i = 0; i < n; ++i) {
        int hi, lo;
        if (s[i] == '%' && i + 2 < n && (hi = HexByteValue(s[i + 1])) >= 0 && (lo = HexByteValue(s[i + 2])) >= 0) {
            bytes += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            bytes += s[i];
        }
    }
    wxString path = wxString::FromUTF8(bytes.data(), bytes.size());
    if (path.empty() && !bytes.empty())
        path = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return path;
}

void KPM::KPMclose()
{
    if (m_fsFile)
        delete m_fsFile;  // owns its stream
    else
        delete m_fileStream;
    m_fsFile = nullptr;
    m_fileStream = nullptr;
    m_inputStream = nullptr;
    m_streamEnded = true;
    m_byteCount = 0;
    m_cpPos = m_cpEnd = 0;
    ForgetLongLine();
}

bool KPM::OpenLocalFile(const wxString& path)
{
    // A member of a zip archive ("texts.zip#zip:a.txt"), when the archive
    // exists: that member or nothing, whatever its name holds.
    wxString archive, member;
    const bool zipMember = SplitZipMemberLocation(path, archive, member);
    if (zipMember && wxFileName::FileExists(archive)) {
        bool refused = false;
        std::unique_ptr<wxInputStream> stream = OpenZipMember(archive, member, &refused);
        if (!stream) {
            // An archive refused whole is told once with the command's
            // notes, not for each of its members.
            if (refused) {
                m_openFailureNoted = true;
                Note(ReadingNotes::Kind::RefusedArchive, archive);
            }
            return false;
        }
        m_fileStream = m_inputStream = stream.release();
        return true;
    }
    if (wxFileName::FileExists(path)) {
        auto* stream = new wxFileInputStream(path);
        if (!stream->IsOk()) {
            delete stream;
            return false;
        }
        m_fileStream = m_inputStream = stream;
        return true;
    }
    if (zipMember || !path.Contains("#"))
        return false;
    // A member of another kind of archive the toolkit reads
    // ("texts.tar#tar:a.txt").
    RegisterArchiveHandlers();
    wxFileSystem fs;
    wxFSFile* file = fs.OpenFile(path, wxFS_READ);
    if (!file || !file->GetStream()) {
        delete file;
        return false;
    }
    m_fsFile = file;
    m_fileStream = m_inputStream = file->GetStream();
    return true;
}

bool KPM::KPMopen(const wxString& location, int fileIndex, const wxString& encoding)
{
    KPMclose();
    m_fileIndex = fileIndex;
    m_location = location;
    m_webPageEncoding.clear();
    m_itemLine = 0;
    m_stringInput = false;
    m_openFailureNoted = false;
    ++m_openSerial;
    m_longLineReported = false;
    m_wordCutReported = false;
    m_top = m_inputPos = m_inputStart;
    m_eof = true;

    wxString path = location;
    wxString pathEncoding = encoding;
    const bool web = IsWebAddress(location);
    if (web) {
        path = convertWebPageToTextFile(location, encoding);
        if (path.empty())
            return true;
        pathEncoding = "UTF8";
    } else if (StartsWithCaseless(location, "file:")) {
        path = FileUriToPath(location);
    }
    bool opened = OpenLocalFile(path);
    if (web) {
        wxRemoveFile(path);  // the open stream keeps the text readable
        if (!opened) {
            m_openFailureNoted = true;
            Note(ReadingNotes::Kind::Unreachable, location);
        }
    }
    if (!opened)
        return true;
    m_decoder.Begin(pathEncoding);
    m_streamEnded = false;
    m_eof = false;
    return false;
}

wxString KPM::convertWebPageToTextFile(const wxString& url, const wxString& encoding)
{
    // A location that cannot be opened is told with the command's notes.
    const auto cannotOpen = [&](const wxString& why) {
        m_openFailureNoted = true;
        Note(ReadingNotes::Kind::Unreachable, url, why);
    };
    if (!m_app) {
        cannotOpen(wxString());
        return wxString();
    }
    WebFetch fetch;
    fetch.host = m_host;
    fetch.stop = m_readsToEnd ? nullptr : m_stopFlag;
    wxString error;
    if (!FetchUrl(url, fetch, error)) {
        cannotOpen(error);
        return wxString();
    }
    // An image, a PDF, an archive or a body of binary bytes holds no words
    // to read.
    // What the server sent is told as it sent it, cut to a length a message
    // holds; a body sent without a type is told so.
    const WebBodyReading reading = ReadingOfWebBody(fetch.contentType, fetch.body);
    const wxString type = ServerTextAsShown(fetch.contentType.BeforeFirst(';').Strip(wxString::both));
    if (reading == WebBodyReading::NoText) {
        m_openFailureNoted = true;
        Note(ReadingNotes::Kind::NotText, url, type);
        return wxString();
    }
    m_webPageEncoding = PageReadingEncoding(fetch.contentType, fetch.body, encoding);
    if (m_webPageEncoding == kUnreadPageEncoding) {
        // A browser shows no text of it. Told with the command's notes.
        m_openFailureNoted = true;
        const wxString label = DeclaredCharset(fetch.contentType, fetch.body);
        Note(ReadingNotes::Kind::NotText, url,
             type + "; charset=" + ServerTextAsShown(label.empty() ? m_webPageEncoding : label));
        return wxString();
    }
    std::vector<int32_t> codes = TextDecoder::DecodeAll(fetch.body, m_webPageEncoding);
    fetch.body.clear();
    wxString page;
    page.reserve(codes.size());
    for (int32_t c : codes)
        page += wxUniChar(static_cast<unsigned>(c));
    // A long page is read as other long inputs are: yielding, so that the
    // window stays live and Stop ends the reading (what was read stays).
    const auto keepGoing = [this] {
        if (m_host)
            m_host->Yield();
        return !StopRequested();
    };
    const wxString text =
        reading == WebBodyReading::Plain
            ? page
            : HtmlToText(page, keepGoing, reading == WebBodyReading::Xml ? MarkupKind::Xml : MarkupKind::Html);
    wxString path = m_app->MakeTempName("kiv", true);
    if (path.empty() || !WriteFileAtomically(path, text)) {
        if (!path.empty())
            wxRemoveFile(path);
        cannotOpen(_("The page cannot be stored in a temporary file."));
        return wxString();
    }
    return path;
}

double KPM::ReadFraction() const
{
    if (m_eof || m_stringInput || !m_inputStream)
        return -1;
    const wxFileOffset length = m_inputStream->GetLength();
    const wxFileOffset at = m_inputStream->TellI();
    if (length <= 0 || at < 0)
        return -1;
    return std::min(1.0, static_cast<double>(at) / static_cast<double>(length));
}
