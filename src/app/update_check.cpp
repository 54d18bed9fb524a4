/*
 * Finds out whether a newer release exists and words the answer for the user. CheckForUpdate calls
 * the fetcher it is given, has ParseVersionFile reduce the body to a bare number and compares that
 * with ProgramVersion through versionCompare. A failure at any stage leaves the latest version
 * empty, and that alone marks the check as failed. Nothing is kept between calls.
 */
#include "app/update_check.h"

#include "scanner/web_fetch.h"

#include <wx/intl.h>

#include <climits>

namespace {

// The next component of `text` from `pos`, saturated to the int range; `pos`
// ends on the dot that closed it (or the end).
int ReadComponent(const wxString& text, size_t& pos)
{
    long long value = 0;
    for (; pos < text.length() && text[pos] != '.'; ++pos) {
        value = value * 10 + (static_cast<long long>(text[pos].GetValue()) - '0');
        // Clamping after each character keeps the next multiplication by ten well within long
        // long: "99999999999" ends as 2147483647.
        if (value > INT_MAX)
            value = INT_MAX;
        else if (value < INT_MIN)
            value = INT_MIN;
    }
    return static_cast<int>(value);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

wxString ProgramVersion()
{
    return TARVELO_VERSION;
}

int versionCompare(wxString a, wxString b)
{
    size_t i = 0, j = 0;
    while (i < a.length() || j < b.length()) {
        const int left = ReadComponent(a, i);
        const int right = ReadComponent(b, j);
        if (left > right)
            return 1;
        if (left < right)
            return -1;
        // Steps over the dot. An index past the end is harmless, since ReadComponent then returns
        // 0: "1.2" against "1.2.0" compares 0 with 0 in the third round and is equal, while "1.10"
        // beats "1.9" because 10 > 9.
        ++i;
        ++j;
    }
    return 0;
}

bool ParseVersionFile(const std::string& body, wxString& version, wxString& reason)
{
    size_t begin = 0, end = body.size();
    while (begin < end && IsSpace(body[begin]))
        ++begin;
    while (end > begin && IsSpace(body[end - 1]))
        --end;
    if (begin == end) {
        reason = _("The version file is empty.");
        return false;
    }
    // "1.4" followed by a line break passes, because the ends were trimmed above; "v1.4" is
    // refused.
    for (size_t k = begin; k < end; ++k) {
        const char c = body[k];
        if (c != '.' && (c < '0' || c > '9')) {
            reason = _("The version file does not hold a version number.");
            return false;
        }
    }
    version = wxString::FromAscii(body.data() + begin, end - begin);
    return true;
}

VersionFetcher WebVersionFetcher(long connectMs, long totalMs, const std::atomic<bool>* cancel)
{
    // The pointer `cancel` is captured, not the flag, so the flag must outlive the returned
    // fetcher.
    return [connectMs, totalMs, cancel](const wxString& address, size_t limit, std::string& body, wxString& error) {
        WebFetch fetch;
        fetch.maxBytes = limit;
        fetch.webOnly = true;
        fetch.connectTimeoutMs = connectMs;
        fetch.totalTimeoutMs = totalMs;
        fetch.cancel = cancel;
        const wxString lower = address.Lower();
        if (!lower.StartsWith("http://") && !lower.StartsWith("https://")) {
            error = _("The address of the version file is not a web address.");
            return false;
        }
        if (!FetchUrl(address, fetch, error))
            return false;
        body = fetch.body;
        return true;
    };
}

UpdateCheckResult CheckForUpdate(const wxString& address, const wxString& downloadPage,
                                 const VersionFetcher& fetch)
{
    UpdateCheckResult result;
    const wxString failed = _("Could not check for updates");
    wxString reason;
    std::string body;
    wxString latest;
    if (address.empty())
        reason = _("No address is set for the version file.");
    else if (fetch(address, kVersionFileLimit, body, reason))
        ParseVersionFile(body, latest, reason);
    // Covers a missing address, a failed fetch and a refused body: ParseVersionFile sets `latest`
    // only on success, so its return value is not needed.
    if (latest.empty()) {
        result.message = failed + "\n" + reason;
        return result;
    }
    result.ok = true;
    const wxString version = ProgramVersion();
    const int r = versionCompare(version, latest);
    if (r < 0) {
        result.message << _("You are using version ") << version << "\n"
                       << _("A new release, version ") << latest << _(" is available") << "\n";
        if (!downloadPage.empty())
            result.message << _("from the website") << "\n" << downloadPage << "\n";
    } else if (r > 0) {
        result.message << _("You are using version ") << version << "\n" << _("This is an unreleased version.");
    } else {
        result.message << _("You are using the latest version ") << version;
    }
    return result;
}
