#pragma once
// Fetching one web resource over http or https (libcurl): certificates
// verified, bounded waits, a cap on the bytes kept.

#include <wx/string.h>

#include <atomic>
#include <cstddef>
#include <string>

class CoreHost;

struct WebFetch {
    // ---- settings
    // The most bytes kept. Beyond it the transfer ends: as a failure ("The
    // page is too large."), or, when `keepFirstBytes`, as a success with the
    // first `maxBytes` bytes and `truncated` set.
    size_t maxBytes = 64u << 20;
    bool keepFirstBytes = false;
    // Follow redirects only to the same scheme, host and port (else the
    // fetch fails with a message naming the other address).
    bool sameHostRedirectsOnly = false;
    // Only http and https for the address itself (redirects never lead
    // elsewhere in any case).
    bool webOnly = false;
    // The longest waits for the connection and for the whole transfer.
    long connectTimeoutMs = 20000;
    long totalTimeoutMs = 120000;
    // Yielded to while the transfer runs; a set `*stop` ends it.
    CoreHost* host = nullptr;
    const bool* stop = nullptr;
    // Set from another thread: ends the transfer (as "Stopped by request").
    const std::atomic<bool>* cancel = nullptr;

    // ---- results
    std::string body;
    bool tooLarge = false;
    bool truncated = false;
    // The address the body came from, after redirects.
    wxString finalUrl;
    // The media type the server gave the body ("text/html; charset=utf-8"),
    // empty when it gave none (as over ftp).
    wxString contentType;
};

// What a server sent (a media type, a charset label, the address it moved
// to) as a message quotes it: at most kServerTextShown characters, a longer
// text cut there and marked with an ellipsis, so that no server makes a box
// wider than the screen.
constexpr size_t kServerTextShown = 100;
wxString ServerTextAsShown(const wxString& text);

// The value of a hexadecimal digit of a percent-escape (either letter case);
// -1 for any other character.
int HexDigitValue(wxUniChar c);

// Fetches `url` into `fetch.body`. False with the reason in `error` (an HTTP
// error status, a refused redirect, a header line too long to read, a
// network failure ...).
bool FetchUrl(const wxString& url, WebFetch& fetch, wxString& error);
