#pragma once
// The update check: the program's version against the number of the latest
// release that the maker's web server publishes in a small text file.

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <string>

// The running program's version.
wxString ProgramVersion();

// Compares two dotted version strings component by component as numbers:
// 1 when `a` is the later version, -1 when `b` is, 0 when they are equal.
// A missing or empty component counts 0; a digit string counts its decimal
// value; any other character adds its distance from "0". Components
// saturate instead of overflowing.
int versionCompare(wxString a, wxString b);

// The largest version file accepted, in bytes.
constexpr size_t kVersionFileLimit = 64;

// Fetches `address` into `body` (at most `limit` bytes: more is a failure);
// false with the reason in `error`.
using VersionFetcher =
    std::function<bool(const wxString& address, size_t limit, std::string& body, wxString& error)>;

// Fetches over http or https with the scanner's web fetcher (certificates
// verified), waiting at most `connectMs` for the connection and `totalMs`
// for the whole answer. A set `*cancel` (from another thread) ends it.
VersionFetcher WebVersionFetcher(long connectMs = 10000, long totalMs = 20000,
                                 const std::atomic<bool>* cancel = nullptr);

struct UpdateCheckResult {
    bool ok = false;      // false: the check failed, `message` says why
    wxString message;     // what the user is shown
};

// Checks the version file at `address`; `downloadPage` is named in the
// new-release message.
UpdateCheckResult CheckForUpdate(const wxString& address, const wxString& downloadPage,
                                 const VersionFetcher& fetch);

// The version named by a version file's body: white space around it removed,
// then digits and dots only. False with the reason otherwise.
bool ParseVersionFile(const std::string& body, wxString& version, wxString& reason);
