/*
 * Loads fixture documents, builds one fixed set of writer settings, and checks finished output
 * held in memory as bytes. The checks keep nothing between calls and answer with a plain bool, so
 * the calling test does the reporting. They look at form only; comparing content is left to the
 * caller.
 */
#include "output/writer_test_support.h"

#include "output/escapers.h"
#include "output/page_setup.h"
#include "support/test_env.h"

#include <wx/log.h>
#include <wx/mstream.h>

namespace writertest {

std::unique_ptr<wxXmlDocument> LoadFixture(const wxString& name)
{
    auto doc = std::make_unique<wxXmlDocument>();
    // A failed load still returns a document, never null, so callers must test IsOk() before using
    // it.
    doc->Load(testenv::Fixture("output/fixtures/" + name), "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
    return doc;
}

WriterSettings FixtureSettings()
{
    WriterSettings s;
    s.bold = true;
    s.context = 40;
    s.runRefSep = ", ";
    s.refSep = "; ";
    s.sepWordlist = ", ";
    s.wordlistWidth = 40;
    s.citRefs = true;
    s.maxReferenceWidth = 11;
    s.lowestPairFrequency = 4;
    s.projectFont.face = "DejaVu Sans";
    s.projectFont.points = 11;
    s.referencesFont.face = "DejaVu Sans Mono";
    s.referencesFont.points = 10;
    s.charset = 0;
    s.maxWordWidth = 5;
    s.maxDigits = 1;
    s.page = PageSetupTwips(PageSetupMM());
    return s;
}

bool ParsesAsXml(const std::string& bytes, wxString* error)
{
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument doc;
    bool ok = doc.Load(in, "UTF-8");
    if (!ok && error)
        *error = "does not parse";
    return ok;
}

bool OnlyXmlCharacters(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for malformed UTF-8, so non-empty bytes that yield no text
    // fail, while empty input passes.
    return (bytes.empty() || !text.empty()) && FindNonXmlChar(text) < 0;
}

bool LooksLikeRtf(const std::string& bytes)
{
    // Depth may not drop below zero, so "}{" fails although its braces balance in number. In
    // "{\rtf1 a\}b}" the escaped brace is skipped and depth ends at 0.
    int depth = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c > 127)
            return false;
        if (c == '\\') {
            ++i;  // the escaped character never counts
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return false;
    }
    return depth == 0 && bytes.rfind("{\\rtf1", 0) == 0;
}

}  // namespace writertest
