// Web addresses: parsing, the typed-address check, resolution of links.

#include "projectdialogs/web_address.h"

#include "scanner/text_decoder.h"
#include "scanner/web_fetch.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

bool IsAlpha(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Characters no address may hold as they stand: controls, blanks and the
// delimiters the generic syntax excludes.
bool IsForbidden(wxUniChar c)
{
    return c <= ' ' || c == 0x7F || wxString("<>\"{}|\\^`").Find(c) != wxNOT_FOUND;
}

bool IsHostChar(wxUniChar c)
{
    return IsAlpha(c) || IsDigit(c) || c >= 0x80 || wxString("-._~%!$&'()*+,;=").Find(c) != wxNOT_FOUND;
}

// Scheme: a letter, then letters, digits, "+", "-", "."; then ":".
size_t SchemeLength(const wxString& text)
{
    if (text.empty() || !IsAlpha(text[0]))
        return 0;
    for (size_t i = 1; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == ':')
            return i;
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

bool ParseAuthority(const wxString& authority, WebAddress& out)
{
    wxString rest = authority;
    const int at = rest.Find('@', true);
    if (at != wxNOT_FOUND) {
        out.userinfo = rest.Left(at);
        rest = rest.Mid(at + 1);
    }
    if (rest.StartsWith("[")) {
        const int close = rest.Find(']');
        if (close == wxNOT_FOUND)
            return false;
        out.host = rest.Left(close + 1);
        rest = rest.Mid(close + 1);
        if (!rest.empty() && !rest.StartsWith(":"))
            return false;
    } else {
        const int colon = rest.Find(':', true);
        out.host = colon == wxNOT_FOUND ? rest : rest.Left(colon);
        rest = colon == wxNOT_FOUND ? wxString() : rest.Mid(colon);
        for (wxUniChar c : out.host)
            if (!IsHostChar(c))
                return false;
    }
    if (rest.StartsWith(":")) {
        out.port = rest.Mid(1);
        for (wxUniChar c : out.port)
            if (!IsDigit(c))
                return false;
    }
    return true;
}

wxString DefaultPort(const wxString& scheme)
{
    if (scheme == "http")
        return "80";
    if (scheme == "https")
        return "443";
    return wxString();
}

// Removes "." and ".." segments from a path.
wxString RemoveDotSegments(wxString in)
{
    wxString out;
    while (!in.empty()) {
        if (in.StartsWith("../"))
            in = in.Mid(3);
        else if (in.StartsWith("./"))
            in = in.Mid(2);
        else if (in.StartsWith("/./"))
            in = in.Mid(2);
        else if (in == "/.")
            in = "/";
        else if (in.StartsWith("/../") || in == "/..") {
            in = in == "/.." ? wxString("/") : in.Mid(3);
            const int slash = out.Find('/', true);
            out = slash == wxNOT_FOUND ? wxString() : out.Left(slash);
        } else if (in == "." || in == "..")
            in.clear();
        else {
            size_t next = in.find('/', in.StartsWith("/") ? 1 : 0);
            if (next == wxString::npos)
                next = in.length();
            out += in.Left(next);
            in = in.Mid(next);
        }
    }
    return out;
}

wxString MergePaths(const WebAddress& base, const wxString& reference)
{
    if (base.hasAuthority && base.path.empty())
        return "/" + reference;
    const int slash = base.path.Find('/', true);
    return slash == wxNOT_FOUND ? reference : base.path.Left(slash + 1) + reference;
}

}  // namespace

wxString WebAddress::Text() const
{
    wxString text;
    if (!scheme.empty())
        text << scheme << ":";
    if (hasAuthority) {
        text << "//";
        if (!userinfo.empty())
            text << userinfo << "@";
        text << host;
        if (!port.empty())
            text << ":" << port;
    }
    text << path;
    if (hasQuery)
        text << "?" << query;
    if (hasFragment)
        text << "#" << fragment;
    return text;
}

wxString WebAddress::Origin() const
{
    const wxString lower = scheme.Lower();
    return lower + "://" + host.Lower() + ":" + (port.empty() ? DefaultPort(lower) : port);
}

bool ParseWebAddress(const wxString& text, WebAddress& out)
{
    out = WebAddress();
    for (wxUniChar c : text)
        if (IsForbidden(c))
            return false;
    wxString rest = text;
    const size_t schemeLength = SchemeLength(rest);
    if (schemeLength > 0) {
        out.scheme = rest.Left(schemeLength);
        rest = rest.Mid(schemeLength + 1);
    }
    const int hash = rest.Find('#');
    if (hash != wxNOT_FOUND) {
        out.hasFragment = true;
        out.fragment = rest.Mid(hash + 1);
        rest = rest.Left(hash);
    }
    const int question = rest.Find('?');
    if (question != wxNOT_FOUND) {
        out.hasQuery = true;
        out.query = rest.Mid(question + 1);
        rest = rest.Left(question);
    }
    if (rest.StartsWith("//")) {
        out.hasAuthority = true;
        size_t end = rest.find('/', 2);
        if (end == wxString::npos)
            end = rest.length();
        if (!ParseAuthority(rest.Mid(2, end - 2), out))
            return false;
        rest = rest.Mid(end);
    }
    out.path = rest;
    return true;
}

bool CheckWebAddress(const wxString& text, wxString& error)
{
    WebAddress address;
    if (!ParseWebAddress(text, address)) {
        error = "Syntax error in the URL string";
        return false;
    }
    const wxString scheme = address.scheme.Lower();
    if (scheme != "http" && scheme != "https") {
        error = "Found no protocol which can get this URL";
        return false;
    }
    if (!address.hasAuthority || address.host.empty()) {
        error = "A host name is required for this protocol";
        return false;
    }
    return true;
}

bool ResolveWebAddress(const WebAddress& base, const wxString& reference, wxString& resolved)
{
    WebAddress ref;
    if (!ParseWebAddress(reference, ref))
        return false;
    WebAddress target;
    if (!ref.scheme.empty()) {
        target = ref;
        target.path = RemoveDotSegments(ref.path);
    } else {
        target.scheme = base.scheme;
        if (ref.hasAuthority) {
            target = ref;
            target.scheme = base.scheme;
            target.path = RemoveDotSegments(ref.path);
        } else {
            target.hasAuthority = base.hasAuthority;
            target.userinfo = base.userinfo;
            target.host = base.host;
            target.port = base.port;
            if (ref.path.empty()) {
                target.path = base.path;
                target.hasQuery = ref.hasQuery || base.hasQuery;
                target.query = ref.hasQuery ? ref.query : base.query;
            } else {
                target.path = RemoveDotSegments(ref.path.StartsWith("/") ? ref.path : MergePaths(base, ref.path));
                target.hasQuery = ref.hasQuery;
                target.query = ref.query;
            }
        }
    }
    target.hasFragment = false;
    target.fragment.clear();
    resolved = target.Text();
    return true;
}

namespace {

// An address as a browser takes it from a page: without the ASCII white
// space around it, without tabs and line ends inside, and with a space
// inside written "%20".
wxString CleanLink(const wxString& link)
{
    wxString clean;
    for (wxUniChar c : link)
        if (c != '\t' && c != '\n' && c != '\r')
            clean += c;
    const wxString blanks = " \f";
    size_t first = 0, last = clean.length();
    while (first < last && blanks.Find(clean[first]) != wxNOT_FOUND)
        ++first;
    while (last > first && blanks.Find(clean[last - 1]) != wxNOT_FOUND)
        --last;
    wxString inner = clean.Mid(first, last - first);
    inner.Replace(" ", "%20");
    return inner;
}

wxString AsciiLower(const wxString& text)
{
    wxString lower = text;
    for (size_t i = 0; i < lower.length(); ++i)
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = wxUniChar(static_cast<unsigned>(lower[i].GetValue() + ('a' - 'A')));
    return lower;
}

bool IsUnreserved(unsigned c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Whether a character beyond ASCII stands for itself in an address, as a
// browser shows one: not a control, a private-use character, a
// noncharacter or a mark of writing direction (those stay encoded).
bool StandsForItself(unsigned c)
{
    if (c < 0xA0 || (c >= 0xD800 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
        (c >= 0xE0000 && c <= 0xE0FFF) || c >= 0xF0000)
        return false;
    return c != 0x061C && c != 0x200E && c != 0x200F && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069);
}

void AppendEscaped(wxString& out, unsigned char byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out << '%' << hex[byte >> 4] << hex[byte & 0xF];
}

// A part of an address (its path, query or fragment) with its
// percent-encoding written one way, so that the spellings of the same bytes
// read alike: an escape of an unreserved character ("%7E") is the character,
// and escapes of the UTF-8 of a letter beyond ASCII are the letter, as a
// browser shows an address ("%D0%BA%D0%BE%D1%82.html" is "кот.html"); every
// other escape stays, its hexadecimal digits capital ("%2f" is "%2F", and no
// "/"); a character that stands not for itself is written escaped.
wxString NormalPercentEncoding(const wxString& part)
{
    wxString out;
    std::string run;  // escaped bytes in a row
    const auto endRun = [&] {
        for (size_t i = 0; i < run.size();) {
            int32_t code = static_cast<unsigned char>(run[i]);
            size_t n = code < 0x80 ? 1 : TextDecoder::Utf8CharacterAt(run, i, code);
            const auto c = static_cast<unsigned>(code);
            if (n > 0 && (c < 0x80 ? IsUnreserved(c) : StandsForItself(c))) {
                out += wxUniChar(c);
            } else {
                n = std::max<size_t>(n, 1);
                for (size_t k = 0; k < n; ++k)
                    AppendEscaped(out, static_cast<unsigned char>(run[i + k]));
            }
            i += n;
        }
        run.clear();
    };
    for (size_t i = 0; i < part.length(); ++i) {
        int high, low;
        if (part[i] == '%' && i + 2 < part.length() && (high = HexDigitValue(part[i + 1])) >= 0 &&
            (low = HexDigitValue(part[i + 2])) >= 0) {
            run += static_cast<char>(high * 16 + low);
            i += 2;
            continue;
        }
        endRun();
        const unsigned c = part[i].GetValue();
        if (c < 0x80 || StandsForItself(c)) {
            out += part[i];
        } else {
            for (const char byte : wxString(1, part[i]).utf8_string())
                AppendEscaped(out, static_cast<unsigned char>(byte));
        }
    }
    endRun();
    return out;
}

// An address as a browser writes it: scheme and host in small letters, no
// port where it is the scheme's default, and one spelling of its
// percent-encoding, so that two ways of writing one page read alike.
void Normalize(WebAddress& address)
{
    address.scheme = address.scheme.Lower();
    address.host = AsciiLower(address.host);
    if (address.port == DefaultPort(address.scheme))
        address.port.clear();
    const wxString path = NormalPercentEncoding(address.path);
    // "%2E%2E" is a ".." segment to a browser too.
    if (path != address.path && address.hasAuthority)
        address.path = RemoveDotSegments(path);
    else
        address.path = path;
    address.query = NormalPercentEncoding(address.query);
    address.fragment = NormalPercentEncoding(address.fragment);
}

// The address a page's links resolve against: its BASE resolved against
// the page's own address, when that gives an absolute address; else the
// page's own address.
WebAddress DocumentBase(const WebAddress& page, const wxString& baseHref)
{
    wxString resolved;
    WebAddress base;
    if (baseHref.empty() || !ResolveWebAddress(page, CleanLink(baseHref), resolved) ||
        !ParseWebAddress(resolved, base) || base.scheme.empty())
        return page;
    return base;
}

}  // namespace

bool NamesFileThatIsNoPage(const WebAddress& address)
{
    static const std::set<std::string> kNoPage = {
        "pdf",  "ps",   "eps", "png", "jpg",  "jpeg", "gif", "bmp",  "tif",   "tiff", "webp", "ico",  "svg",
        "zip",  "gz",   "tgz", "bz2", "xz",   "7z",   "rar", "tar",  "doc",   "docx", "xls",  "xlsx", "ppt",
        "pptx", "odt",  "ods", "odp", "epub", "mp3",  "mp4", "m4a",  "wav",   "ogg",  "flac", "avi",  "mov",
        "mkv",  "webm", "exe", "msi", "dmg",  "iso",  "apk", "woff", "woff2", "ttf",  "otf"};
    const wxString name = address.path.AfterLast('/');
    const int dot = name.Find('.', true);
    return dot != wxNOT_FOUND && kNoPage.count(name.Mid(dot + 1).Lower().ToStdString()) > 0;
}

wxArrayString SameSiteLinks(const wxString& pageUrl, const wxArrayString& links, size_t most, size_t& found,
                            const wxString& baseHref)
{
    wxArrayString kept;
    found = 0;
    WebAddress page;
    if (!ParseWebAddress(pageUrl, page) || page.scheme.empty())
        return kept;
    const wxString origin = page.Origin();
    const WebAddress base = DocumentBase(page, baseHref);
    std::set<wxString> seen;
    for (const wxString& written : links) {
        const wxString link = CleanLink(written);
        if (link.empty() || link.StartsWith("#"))
            continue;
        wxString resolved;
        WebAddress target;
        if (!ResolveWebAddress(base, link, resolved) || !ParseWebAddress(resolved, target))
            continue;
        Normalize(target);
        resolved = target.Text();
        if (!target.hasAuthority || target.Origin() != origin || NamesFileThatIsNoPage(target) ||
            !seen.insert(resolved).second)
            continue;
        ++found;
        if (kept.size() < most)
            kept.Add(resolved);
    }
    return kept;
}

wxString NormalWebAddress(const wxString& address)
{
    WebAddress parsed;
    if (!ParseWebAddress(address, parsed))
        return address;
    Normalize(parsed);
    return parsed.Text();
}
