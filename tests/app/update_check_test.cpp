// Version comparison and the update check's reading of the version file.

#include "app/links.h"
#include "app/update_check.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace {

// The one version number is the build's (CMakeLists.txt's project VERSION).
TEST(ProgramVersion, IsTheBuildsProjectVersion)
{
    EXPECT_EQ(ProgramVersion(), TARVELO_PROJECT_VERSION);
}

TEST(VersionCompare, NumbersComponentByComponent)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"5.0.9", "5.0.9", 0},        {"5.0.9", "5.0.10", -1},   {"5.0.10", "5.0.9", 1},
        {"5.0.9", "5.1", -1},         {"5.0.9", "5.0", 1},       {"5.0.9", "5.0.9.0", 0},
        {"5.0.9", "05.00.09", 0},     {"5.0.9", "", 1},          {"", "", 0},
        {"5..9", "5.0.9", 0},         {".5", "0.5", 0},          {"5.0.9", "r5.1", -1},
        // components saturate: no overflow turns a huge number into a small one
        {"5.0.9", "999999999999999999999999999999", -1},
        {"999999999999999999999999999999", "2147483647", 0},
        {"5.0.9", "5.0.99999999999999999999", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// A fetcher that answers with a fixed body, or fails.
VersionFetcher Answer(std::string body, bool ok = true)
{
    // Captured by copy, since the fetcher is called after Answer's parameters are gone. The
    // address and the size are ignored.
    return [body, ok](const wxString&, size_t, std::string& out, wxString& error) {
        out = body;
        if (!ok)
            error = "Connection refused";
        return ok;
    };
}

TEST(UpdateCheck, MessagesForTheVersionFile)
{
    const wxString failed = "Could not check for updates\n";
    // fetched is what the fetcher reports, ok what the check must conclude: an empty file is
    // fetched, yet the check fails.
    struct Case {
        std::string body;
        bool fetched;
        bool ok;
        wxString message;
    };
    // The running version is written out as 5.0.9, so these rows must change with the project
    // version. ok is true whenever a version number was read, be it equal, newer or older. "r5.1"
    // is refused here although versionCompare accepts it, so the check tests the form of the text
    // itself.
    const Case cases[] = {
        {"5.0.9\n", true, true, "You are using the latest version 5.0.9"},
        {"  5.0.9 \r\n\t", true, true, "You are using the latest version 5.0.9"},
        {"5.0.10", true, true,
         "You are using version 5.0.9\nA new release, version 5.0.10 is available\nfrom the website\n"
         "https://example.org/download\n"},
        {"5.0", true, true, "You are using version 5.0.9\nThis is an unreleased version."},
        {"", true, false, failed + "The version file is empty."},
        {"r5.1", true, false, failed + "The version file does not hold a version number."},
        {"", false, false, failed + "Connection refused"},
    };
    for (const Case& c : cases) {
        UpdateCheckResult r =
            CheckForUpdate("http://127.0.0.1/kiv/version.txt", "https://example.org/download", Answer(c.body, c.fetched));
        EXPECT_EQ(r.ok, c.ok) << c.body;
        EXPECT_EQ(r.message, c.message) << c.body;
    }
}

TEST(UpdateCheck, NoAddressSaysSoWithoutFetching)
{
    bool asked = false;
    // The assignment also returns true, so a call would count as a successful fetch of an empty
    // body and give a different message from the one expected.
    VersionFetcher fetch = [&](const wxString&, size_t, std::string&, wxString&) { return asked = true; };
    UpdateCheckResult r = CheckForUpdate("", "", fetch);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Could not check for updates\nNo address is set for the version file.");
}

TEST(Links, StoredAddressesWinOverTheBuildDefaults)
{
    // A configuration read from a stream has no file behind it, so the test neither sees nor
    // changes stored settings.
    wxStringInputStream empty("");
    wxFileConfig config(empty);
    config.Write("/links/VersionFile", "  http://127.0.0.1:8000/kiv/version.txt ");
    EXPECT_EQ(LinkAddress(config, Link::VersionFile), "http://127.0.0.1:8000/kiv/version.txt");
    // An address stored empty still counts as stored and comes back empty; the spaces around the
    // address above are trimmed.
    config.Write("/links/WebSite", "");
    EXPECT_EQ(LinkAddress(config, Link::WebSite), "");
}

}  // namespace
