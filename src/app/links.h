#pragma once
// The program's web addresses: the version file of the update check, the
// download page it names, and the product's web site. They are settings in
// the configuration group "/links"; their defaults are fixed when the
// program is built (empty unless the packager sets them).

#include <wx/string.h>

class wxConfigBase;

enum class Link { VersionFile, DownloadPage, WebSite };

// The configuration key of a link ("/links/VersionFile" ...).
wxString LinkKey(Link link);
// The address stored under the link's key, else the build's default; white
// space around it removed. Empty when none is set.
wxString LinkAddress(wxConfigBase& config, Link link);
