#pragma once
// Web addresses as the project dialog takes them: the check of a typed
// address, and the resolution of a page's links against the page's address
// (generic URI syntax: scheme, authority, path, query, fragment).

#include <wx/arrstr.h>
#include <wx/string.h>

struct WebAddress {
    wxString scheme;  // as written (compare lower-cased)
    bool hasAuthority = false;
    wxString userinfo;
    wxString host;
    wxString port;  // digits, or empty
    wxString path;
    bool hasQuery = false;
    wxString query;
    bool hasFragment = false;
    wxString fragment;

    // The address written out again.
    wxString Text() const;
    // "scheme://host:port" lower-cased, with the scheme's default port made
    // explicit (80 for http, 443 for https).
    wxString Origin() const;
};

// Splits an absolute address or a relative reference. False for a text that
// is no reference at all (blanks, control characters, a bad port, a broken
// host ...).
bool ParseWebAddress(const wxString& text, WebAddress& out);

// Checks a typed address: http or https (any letter case) with a host.
// False with the text to show after "error in URL ": no scheme, "Found no
// protocol which can get this URL" (also for a scheme that is not http or
// https); no host, "A host name is required for this protocol"; anything
// else that does not parse, "Syntax error in the URL string".
bool CheckWebAddress(const wxString& text, wxString& error);

// Resolves a reference against an absolute base address; the fragment is
// dropped. False when the reference does not parse.
bool ResolveWebAddress(const WebAddress& base, const wxString& reference, wxString& resolved);

// Whether the path of an address ends in the extension of a kind of file
// that holds no text to read (".pdf", ".png", ".jpg", ".gif", ".zip",
// ".doc" ... in any letter case).
bool NamesFileThatIsNoPage(const WebAddress& address);

// An address as a browser writes it: its scheme and host in small letters,
// without the scheme's default port ("HTTP://Example.org:80/a" is
// "http://example.org/a"), and with one spelling of the percent-encoding
// of its path, query and fragment: escapes of unreserved characters and of
// the UTF-8 of letters beyond ASCII are those characters ("/%7Ea/%D0%BA.html"
// is "/~a/к.html"), every other escape stays, in capitals ("%2f" is "%2F").
// An address that does not parse is returned as it is.
wxString NormalWebAddress(const wxString& address);

// The links of a page worth adding: each, with the white space around it and
// its tabs and line ends removed and a space inside written "%20" (as a
// browser reads an address), resolved against the page's base address,
// without its fragment, written as NormalWebAddress writes it (so links that
// differ only in the percent-encoding of the same bytes are one). The base
// address is `pageUrl` (the page's final address), or `baseHref` (the page's
// BASE, if it has one) resolved against it; empty links and links to the
// page itself by fragment alone are dropped, and so is every link whose
// scheme, host or port differs from the page's, and every link to a file
// its name shows to be no page (NamesFileThatIsNoPage); repeats (also
// those written with other letter cases in scheme or host) are kept once.
// At most `most` are returned; `found` counts all that qualified.
wxArrayString SameSiteLinks(const wxString& pageUrl, const wxArrayString& links, size_t most, size_t& found,
                            const wxString& baseHref = wxString());
