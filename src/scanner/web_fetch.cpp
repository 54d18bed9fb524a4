// Fetching one web resource with libcurl.

#include "scanner/web_fetch.h"

#include "app/core_host.h"

#include <curl/curl.h>
#include <wx/intl.h>

#include <memory>

namespace {

// Fetches one resource on a single curl handle and fills the caller's WebFetch. FetchUrl loops
// over hops; for each, Perform sets the options, runs the transfer and turns its outcome into
// results or an error text. CollectBody and FetchProgress run inside curl_easy_perform and end it
// by their return values, with tooLarge telling Perform why the body stopped. libcurl follows
// redirects itself unless sameHostRedirectsOnly is set; then FetchUrl takes them one by one and
// compares origins. This limit holds for both ways.
constexpr long kMostRedirects = 10;

// One request: the fetch it fills, and whether the answer's body has begun
// (so its headers were read whole).
struct Transfer {
    WebFetch* fetch;
    bool bodyBegun = false;
};

// libcurl ends the transfer with a write error when the count returned differs from the count
// given. With maxBytes 10, 8 bytes held and 5 arriving, keepFirstBytes adds 2 and the transfer
// stops; a body of exactly 10 bytes passes.
size_t CollectBody(char* data, size_t size, size_t count, void* user)
{
    Transfer* transfer = static_cast<Transfer*>(user);
    transfer->bodyBegun = true;
    WebFetch* fetch = transfer->fetch;
    const size_t n = size * count;
    if (fetch->body.size() + n > fetch->maxBytes) {
        // The body never grows past maxBytes, so the subtraction below cannot wrap.
        if (fetch->keepFirstBytes)
            fetch->body.append(data, fetch->maxBytes - fetch->body.size());
        fetch->tooLarge = true;
        return 0;  // ends the transfer
    }
    fetch->body.append(data, n);
    return n;
}

// A nonzero return makes curl_easy_perform give CURLE_ABORTED_BY_CALLBACK, which FailureText words
// as a stop by request.
int FetchProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    WebFetch* fetch = static_cast<WebFetch*>(user);
    // Yielding comes before the flags are read, so a stop set meanwhile counts in this same call.
    if (fetch->host)
        fetch->host->Yield();
    const bool cancelled = fetch->cancel && fetch->cancel->load();
    return ((fetch->stop && *fetch->stop) || cancelled) ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Scheme, host and port of an address (the port defaulted), lower-cased;
// empty when it does not parse.
std::string Origin(const char* address)
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address, 0) != CURLUE_OK)
        return std::string();
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(url.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK)
            return std::string();
        for (const char* c = text; *c; ++c)
            origin += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
        origin += '|';
        curl_free(text);
    }
    return origin;
}

void SetOptions(CURL* curl, Transfer& transfer, char* errorBuffer, bool followRedirects)
{
    WebFetch& fetch = *transfer.fetch;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    // A status of 400 or more becomes an error, so the body of an error page is not taken for the
    // resource.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, fetch.connectTimeoutMs);
    // The time is counted per curl_easy_perform, so each hop that FetchUrl follows itself gets the
    // whole of it anew.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, fetch.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tarvelo/5.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    // CollectBody casts its pointer to Transfer and FetchProgress to WebFetch; each data option
    // must match its callback's cast.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, FetchProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &fetch);
    // Without this libcurl does not call FetchProgress, and neither stop nor cancel would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // A redirect leads to a web page or nowhere, whatever the first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (fetch.webOnly)
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
}

// Whether the library gave up on a header line longer than it reads: it
// tells that as running out of memory, before any of the body.
bool HeaderLineTooLong(CURLcode rc, const Transfer& transfer)
{
#if LIBCURL_VERSION_NUM >= 0x080600
    if (rc == CURLE_TOO_LARGE)
        return !transfer.bodyBegun;
#endif
    return rc == CURLE_OUT_OF_MEMORY && !transfer.bodyBegun;
}

// The size limit is tested first, since libcurl reports it only as a write error. The error buffer
// may be left empty, and then the code's general text serves.
wxString FailureText(CURLcode rc, const Transfer& transfer, const char* errorBuffer)
{
    if (transfer.fetch->tooLarge)
        return _("The page is too large.");
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return _("Stopped by request");
    if (HeaderLineTooLong(rc, transfer))
        return wxString::Format(_("The server sent a header line longer than %d KB; such a line is not read."),
                                CURL_MAX_HTTP_HEADER / 1024);
    return wxString::FromUTF8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
}

// One request; `redirect` receives the Location of a 3xx answer (empty for
// any other answer).
bool Perform(CURL* curl, WebFetch& fetch, std::string& redirect, wxString& error)
{
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&fetch};
    SetOptions(curl, transfer, errorBuffer, !fetch.sameHostRedirectsOnly);
    const CURLcode rc = curl_easy_perform(curl);
    char* effective = nullptr;
    // Read before the result is checked, so a failed fetch can also tell the address it reached.
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        fetch.finalUrl = wxString::FromUTF8(effective);
    redirect.clear();
    // Stopping at the limit gives an error code too, but with keepFirstBytes the bytes held count
    // as a success.
    if (rc != CURLE_OK && !(fetch.tooLarge && fetch.keepFirstBytes)) {
        error = FailureText(rc, transfer, errorBuffer);
        return false;
    }
    fetch.truncated = fetch.tooLarge;
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        fetch.contentType = wxString::FromUTF8(type);
    long status = 0;
    char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // libcurl gives the target as an absolute address, a relative Location already resolved, so
    // Origin can parse it.
    if (status >= 300 && status < 400 && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location)
        redirect = location;
    return true;
}

// The address as a browser sends it: after the host, each byte of its
// UTF-8 beyond ASCII, and a space, percent-encoded ("/ru/кот.html" asks for
// "/ru/%D0%BA%D0%BE%D1%82.html"). The host is left as it is.
std::string AsSent(const std::string& address)
{
    const size_t scheme = address.find("://");
    // The search starts past "://", so the scheme's own slashes are not taken for the path.
    const size_t path = scheme == std::string::npos ? 0 : address.find_first_of("/?#", scheme + 3);
    if (path == std::string::npos)
        return address;
    static const char hex[] = "0123456789ABCDEF";
    std::string sent = address.substr(0, path);
    for (size_t i = path; i < address.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(address[i]);
        // A "%" passes unchanged, so escapes already in the address are not encoded twice.
        if (byte < 0x80 && byte != ' ') {
            sent += address[i];
        } else {
            sent += '%';
            sent += hex[byte >> 4];
            sent += hex[byte & 0xF];
        }
    }
    return sent;
}

}  // namespace

int HexDigitValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

wxString ServerTextAsShown(const wxString& text)
{
    if (text.length() <= kServerTextShown)
        return text;
    // 100 characters stay as they are; 101 become the first 100 and the ellipsis.
    return text.Left(kServerTextShown) + wxString::FromUTF8("\u2026");
}

bool FetchUrl(const wxString& url, WebFetch& fetch, wxString& error)
{
    // Runs once, at the first fetch; a failure is remembered and fails later calls too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    std::unique_ptr<CURL, CurlDeleter> curl(initialised ? curl_easy_init() : nullptr);
    if (!curl) {
        error = _("The network library cannot be started.");
        return false;
    }
    std::string address = AsSent(std::string(url.utf8_str().data()));
    const std::string origin = Origin(address.c_str());
    for (long hop = 0;; ++hop) {
        // Cleared for each hop, or a redirect answer's body would precede the page's and count
        // towards maxBytes.
        fetch.body.clear();
        fetch.contentType.clear();
        fetch.tooLarge = fetch.truncated = false;
        curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
        std::string redirect;
        if (!Perform(curl.get(), fetch, redirect, error))
            return false;
        if (redirect.empty() || !fetch.sameHostRedirectsOnly)
            return true;
        // Hop 0 is the first request, so ten redirects are followed and an eleventh fails.
        if (hop >= kMostRedirects) {
            error = _("Too many redirects.");
            return false;
        }
        // The scheme and port count too: a move from http to https on one host is refused, as
        // "http|host|80|" differs from "https|host|443|".
        if (Origin(redirect.c_str()) != origin) {
            error = wxString::Format(_("The page moved to another site: %s"),
                                     ServerTextAsShown(wxString::FromUTF8(redirect)));
            return false;
        }
        address = AsSent(redirect);
    }
}
