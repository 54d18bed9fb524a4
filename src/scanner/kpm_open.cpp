// Opening the scanning machine's input: local files, archive members, "file:"
// URIs and web pages (fetched with libcurl, read as plain text).

#include "scanner/kpm.h"

#include "app/core_host.h"
#include "app/kiv5_core.h"
#include "scanner/html_text.h"

#include <curl/curl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_filter.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

#include <string>

namespace {

constexpr long kConnectTimeoutSeconds = 20;
constexpr long kTransferTimeoutSeconds = 120;
constexpr size_t kLargestPage = 64u << 20;

bool StartsWithCaseless(const wxString& text, const char* prefix)
{
    return text.Lower().StartsWith(prefix);
}

int HexValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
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

struct Fetch {
    std::string body;
    bool tooLarge = false;
    CoreHost* host = nullptr;
    const bool* stop = nullptr;
};

size_t CollectBody(char* data, size_t size, size_t count, void* user)
{
    Fetch* fetch = static_cast<Fetch*>(user);
    size_t n = size * count;
    if (fetch->body.size() + n > kLargestPage) {
        fetch->tooLarge = true;
        return 0;  // ends the transfer
    }
    fetch->body.append(data, n);
    return n;
}

int FetchProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    Fetch* fetch = static_cast<Fetch*>(user);
    if (fetch->host)
        fetch->host->Yield();
    return (fetch->stop && *fetch->stop) ? 1 : 0;
}

// Fetches a URL (certificates verified, redirects followed, bounded waits).
// False with the reason in `error`.
bool FetchUrl(const wxString& url, Fetch& fetch, wxString& error)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) {
        error = _("The network library cannot be started.");
        return false;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    wxScopedCharBuffer address = url.utf8_str();
    curl_easy_setopt(curl, CURLOPT_URL, address.data());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tarvelo/5.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetch);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, FetchProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &fetch);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return true;
    if (fetch.tooLarge)
        error = _("The page is too large.");
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        error = _("Stopped by request");
    else
        error = wxString::FromUTF8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
    return false;
}

bool WriteUtf8File(const wxString& path, const wxString& text)
{
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    wxScopedCharBuffer bytes = text.utf8_str();
    out.WriteAll(bytes.data(), bytes.length());
    return out.IsOk() && out.Close();
}

}  // namespace

bool IsWebAddress(const wxString& location)
{
    return StartsWithCaseless(location, "http://") || StartsWithCaseless(location, "https://") ||
           StartsWithCaseless(location, "ftp://");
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
        if (s[i] == '%' && i + 2 < n && (hi = HexValue(s[i + 1])) >= 0 && (lo = HexValue(s[i + 2])) >= 0) {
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
}

bool KPM::OpenLocalFile(const wxString& path)
{
    if (wxFileName::FileExists(path)) {
        auto* stream = new wxFileInputStream(path);
        if (!stream->IsOk()) {
            delete stream;
            return false;
        }
        m_fileStream = m_inputStream = stream;
        return true;
    }
    if (!path.Contains("#"))
        return false;
    // A member of an archive ("texts.zip#zip:a.txt").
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
    m_itemLine = 0;
    m_stringInput = false;
    ++m_openSerial;
    m_longLineReported = false;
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
        if (!opened)
            Message(wxString::Format(_("Cannot open location %s"), location));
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
    const wxString cannotOpen = wxString::Format(_("Cannot open location %s"), url);
    if (!m_app) {
        Message(cannotOpen);
        return wxString();
    }
    Fetch fetch;
    fetch.host = m_host;
    fetch.stop = m_stopFlag;
    wxString error;
    if (!FetchUrl(url, fetch, error)) {
        Message(cannotOpen + "\n" + error);
        return wxString();
    }
    std::vector<int32_t> codes = TextDecoder::DecodeAll(fetch.body, encoding);
    fetch.body.clear();
    wxString page;
    page.reserve(codes.size());
    for (int32_t c : codes)
        page += wxUniChar(static_cast<unsigned>(c));
    wxString text = XMLToTextString(StripMarkup(page));
    wxString path = m_app->MakeTempName("kiv", true);
    if (path.empty() || !WriteUtf8File(path, text)) {
        if (!path.empty())
            wxRemoveFile(path);
        Message(cannotOpen + "\n" + _("The page cannot be stored in a temporary file."));
        return wxString();
    }
    return path;
}

wxString KPM::XMLToTextString(const wxString& text)
{
    return DecodeHtmlEntities(text);
}
