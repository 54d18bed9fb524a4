/*
 * Maps each link to a configuration key, then reads the address under that key with a build-time
 * macro as fallback.
 */
#include "app/links.h"

#include <wx/confbase.h>

#ifndef TARVELO_VERSION_FILE_URL
#define TARVELO_VERSION_FILE_URL ""
#endif
#ifndef TARVELO_DOWNLOAD_URL
#define TARVELO_DOWNLOAD_URL ""
#endif
#ifndef TARVELO_WEBSITE_URL
#define TARVELO_WEBSITE_URL ""
#endif

wxString LinkKey(Link link)
{
    switch (link) {
    case Link::VersionFile:
        return "/links/VersionFile";
    case Link::DownloadPage:
        return "/links/DownloadPage";
    case Link::WebSite:
        break;
    }
    // Reached for WebSite and for any value outside the enumeration.
    return "/links/WebSite";
}

wxString LinkAddress(wxConfigBase& config, Link link)
{
    const char* fallback = TARVELO_WEBSITE_URL;
    if (link == Link::VersionFile)
        fallback = TARVELO_VERSION_FILE_URL;
    else if (link == Link::DownloadPage)
        fallback = TARVELO_DOWNLOAD_URL;
    // The fallback serves only an absent key; a stored blank gives an empty address.
    wxString address = config.Read(LinkKey(link), wxString::FromUTF8(fallback));
    address.Trim(true).Trim(false);
    return address;
}
