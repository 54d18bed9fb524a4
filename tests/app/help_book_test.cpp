// The help book: every contents and index entry, and every link between its
// pages, leads to a page of the book and to an anchor on that page.

#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <set>

namespace {

// The macro is a string literal, joined to the next one at compile time. The closing slash lets
// file names be appended directly.
const wxString kResources = TARVELO_SOURCE_DIR "/resources/";

// The length is passed along so that a zero byte cannot cut the text short.
wxString Read(const wxString& path)
{
    const std::string bytes = testenv::ReadFile(path);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// Every match of the first group of `pattern` in `text`.
std::vector<wxString> All(const wxString& text, const wxString& pattern)
{
    return testenv::AllMatches(text, pattern, 1);
}

// A target "kivhelp/page.htm#anchor" (relative to the resources folder).
void ExpectResolves(const wxString& target, const wxString& from)
{
    // Without a "#" BeforeFirst returns the whole target, so a plain page name needs no special
    // case.
    const wxString file = target.BeforeFirst('#');
    const wxString anchor = target.Contains("#") ? target.AfterFirst('#') : wxString();
    // A failed ASSERT leaves only this function, so the caller goes on to its next target.
    ASSERT_TRUE(wxFileName::FileExists(kResources + file)) << target << " (from " << from << ")";
    if (!anchor.empty()) {
        const wxString page = Read(kResources + file);
        EXPECT_TRUE(page.Contains("<a name=\"" + anchor + "\">") || page.Contains("id=\"" + anchor + "\""))
            << target << " (from " << from << ")";
    }
}

TEST(HelpBook, ContentsAndIndexEntriesResolve)
{
    for (const char* list : {"kivhelp.hhc", "kivhelp.hhk"}) {
        const std::vector<wxString> targets = All(Read(kResources + list), "name=\"Local\" value=\"([^\"]+)\"");
        // Guards against a pattern that matches nothing, which would leave the loop below with
        // nothing to check.
        EXPECT_GT(targets.size(), 15u) << list;
        for (const wxString& target : targets)
            ExpectResolves(target, list);
    }
}

TEST(HelpBook, ProjectFileListsEveryPageAndTheLegalSectionExists)
{
    const wxString project = Read(kResources + "kivhelp.hhp");
    // The leading newline accepts only paths that start a line.
    const std::vector<wxString> listed = All(project, "\n(kivhelp/[^\n]+\\.html)");
    const std::set<wxString> files(listed.begin(), listed.end());
    wxArrayString pages;
    wxDir::GetAllFiles(kResources + "kivhelp", &pages, "*.html");
    // Repeated listings fall together in the set. Equal sizes, with each page found below, mean
    // that no listed file is missing from the folder.
    EXPECT_EQ(files.size(), pages.size());
    for (const wxString& page : pages)
        EXPECT_TRUE(files.count("kivhelp/" + wxFileName(page).GetFullName())) << page;
    EXPECT_TRUE(Read(kResources + "kivhelp.hhc").Contains("value=\"KIV Copyright and Legals\""));
}

TEST(HelpBook, LinksBetweenPagesResolve)
{
    wxArrayString pages;
    wxDir::GetAllFiles(kResources + "kivhelp", &pages, "*.html");
    for (const wxString& page : pages) {
        for (const wxString& href : All(Read(page), "href=\"([^\"]+)\"")) {
            if (href.StartsWith("http"))
                continue;
            // Links are taken as relative to kivhelp. A bare "#top" would become "kivhelp/#top"
            // and fail, so a link within a page must name the page too.
            ExpectResolves("kivhelp/" + href, page);
        }
    }
}

}  // namespace
