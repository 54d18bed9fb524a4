/*
 * Puts the shared main window into a known state for the result page tests, and reads back
 * documents and folder listings to compare with. The two set-up functions write straight into the
 * window's fields and restore nothing, so their values last until other code changes them. Both
 * set parts of the same current project.
 */
#include "result_pages_support.h"

#include "output/ui/result_printer.h"
#include "support/test_env.h"

#include <wx/dir.h>
#include <wx/spinctrl.h>

namespace pagetest {

void UseFixtureSettings(MyFrame& f)
{
    f.m_optBold = true;
    f.m_optContext = 40;
    f.m_optRefSep = ", ";
    f.m_optSepWordlist = ", ";
    f.m_optWordlistWidth = 40;
    kivCONFIG& o = f.m_app.m_options;
    o.citRefs = true;
    o.refSep = "; ";
    o.occFreq = true;
    o.defaultReferencesFacename = "DejaVu Sans Mono";
    o.defaultReferencesPointsize = 10;
    f.m_maxReferenceWidth = 11;
    f.m_lowestPairFrequencySpin->SetValue(4);
    // The global font list owns this font and hands out the same one for equal arguments, so it
    // must not be deleted through the project.
    f.m_project.font = wxTheFontList->FindOrCreateFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                       wxFONTWEIGHT_NORMAL, false, "DejaVu Sans");
    f.m_project.charset = 0;
    f.m_project.maxwordwidth = 5;
    f.m_project.maxdigits = 1;
    f.m_htmlPrinter->GetPrintData()->SetPaperId(wxPAPER_A4);
    f.m_htmlPrinter->GetPrintData()->SetOrientation(wxPORTRAIT);
    // Page setup margins are in millimetres.
    f.m_htmlPrinter->GetPageSetupData()->SetMarginTopLeft(wxPoint(25, 25));
    f.m_htmlPrinter->GetPageSetupData()->SetMarginBottomRight(wxPoint(25, 25));
}

std::unique_ptr<wxXmlDocument> LoadFixtureDocument(const wxString& name)
{
    auto doc = std::make_unique<wxXmlDocument>();
    // Without this flag the parser drops text nodes made only of blanks, which would lose spacing
    // between elements.
    doc->Load(testenv::Fixture("output/fixtures/" + name), "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
    return doc;
}

std::vector<wxString> FilesIn(const wxString& dir)
{
    std::vector<wxString> names;
    wxDir folder(dir);
    wxString name;
    // A folder that can't be opened gives an empty list; otherwise names come without their path,
    // in no guaranteed order, subfolders included.
    for (bool more = folder.IsOpened() && folder.GetFirst(&name); more; more = folder.GetNext(&name))
        names.push_back(name);
    return names;
}

void UseTwoItemProject(MyFrame& f)
{
    const wxString dir = testenv::MakeTempDir("two_items");
    testenv::WriteFile(dir + "/first.txt", "<B 1>The cat sat.\nA cat, a hat!\n");
    testenv::WriteFile(dir + "/second.txt", "<B 2>Zed ate the hat.\n");
    project& p = f.m_project;
    p.urllist.clear();
    p.enc.clear();
    for (const char* name : {"first.txt", "second.txt"}) {
        p.urllist.Add(name);
        p.enc.Add("UTF8");
    }
    p.urlcount = 2;
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    // One digit per letter, 26 to match both alphabet strings.
    p.codings = wxString('1', 26);
    p.begin = "<";
    p.end = ">";
    p.referoption = false;
    // The listed names are bare, so their folder is set before the vocabulary build.
    f.m_projectDirectory = dir;
    f.GetVocabulary(p);
}

}  // namespace pagetest
