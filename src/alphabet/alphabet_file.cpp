/*
 * Reads alphabet files into the sorted scheme lists and writes schemes back as XML. Reading runs
 * in stages: the file is loaded as a tree, a block with a name becomes one scheme in a plain
 * vector, and the vector is then merged into the lists in one pass. The merge relies on the lists
 * being sorted by name and equal in length, and leaves them so. Writing checks and formats the
 * whole text in memory before the file is touched.
 */
#include "alphabet/alphabet_file.h"

#include "output/escapers.h"
#include "files/output_file.h"
#include "files/xml_load.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

const char* const kNoAlphabetsNote = "Default, because no alphabets found";

AlphabetScheme SchemeLists::at(size_t i) const
{
    // The index must be below size(), as nothing here tests it. The braces fill the struct by
    // position, so their order must stay that of its fields.
    return {names[i], capitals[i], smalls[i], codings[i], hints[i], notes[i]};
}

void SchemeLists::clear()
{
    for (wxArrayString* list : {&names, &capitals, &smalls, &codings, &hints, &notes})
        list->clear();
}

AlphabetScheme RomanScheme(const wxString& notes)
{
    return {"Roman", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
            wxString('1', 26), wxString(), notes};
}

void AddScheme(const AlphabetScheme& s, SchemeLists& lists)
{
    AddSchemes({s}, lists);
}

void AddSchemes(std::vector<AlphabetScheme> schemes, SchemeLists& lists)
{
    // Sorted by name, the later of two equal names kept: then one merge
    // with the lists, a new scheme replacing an old one of its name.
    std::stable_sort(schemes.begin(), schemes.end(),
                     [](const AlphabetScheme& a, const AlphabetScheme& b) { return a.name.compare(b.name) < 0; });
    std::vector<AlphabetScheme> added;
    added.reserve(schemes.size());
    for (AlphabetScheme& s : schemes) {
        // The sort puts equal names side by side and, being stable, in the order given, so
        // overwriting the last one kept leaves the later: B(1), A, B(2) becomes A, B(2).
        if (!added.empty() && added.back().name == s.name)
            added.back() = std::move(s);
        else
            added.push_back(std::move(s));
    }
    SchemeLists merged;
    auto put = [&merged](const AlphabetScheme& s) {
        merged.names.Add(s.name);
        merged.capitals.Add(s.capitals);
        merged.smalls.Add(s.smalls);
        merged.codings.Add(s.codings);
        merged.hints.Add(s.hint);
        merged.notes.Add(s.notes);
    };
    size_t i = 0, j = 0;
    while (i < lists.size() || j < added.size()) {
        // An exhausted side forces the sign, so neither index reads past its end. Lists A, C
        // merged with new B, C give the old A, then the new B; at the equal C the old one is
        // skipped and the new one put.
        const int cmp = i == lists.size() ? 1 : j == added.size() ? -1 : lists.names[i].compare(added[j].name);
        if (cmp < 0) {
            put(lists.at(i++));
        } else {
            i += cmp == 0 ? 1 : 0;
            put(added[j++]);
        }
    }
    lists = std::move(merged);
}

namespace {

// A block's scheme, or false when the block has no "alphabet" element.
bool ReadBlock(const wxXmlNode* block, AlphabetScheme& s)
{
    // Elements that stand before the name are not looked at: the reading below goes on from the
    // sibling after "alphabet".
    const wxXmlNode* child = block->GetChildren();
    while (child && !(child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "alphabet"))
        child = child->GetNext();
    if (!child)
        return false;
    s = AlphabetScheme{};
    s.name = child->GetNodeContent();
    for (child = child->GetNext(); child; child = child->GetNext()) {
        // The loader keeps white space, so line breaks between elements come as text nodes here.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& tag = child->GetName();
        wxString text = child->GetNodeContent();
        if (tag == "capital") {
            // Text is appended, so a repeated element adds to the one before it and an absent one
            // leaves its field empty.
            s.capitals += text;
        } else if (tag == "smaller") {
            s.smalls += text;
        } else if (tag == "capless") {
            // One text serves as both forms, so the two strings grow alike.
            s.capitals += text;
            s.smalls += text;
        } else if (tag == "codings") {
            s.codings += text;
        } else if (tag == "hint") {
            s.hint += text;
        } else if (tag == "notes") {
            s.notes += text;
        }
    }
    return true;
}

bool ReadSchemes(const wxString& path, std::vector<AlphabetScheme>& schemes, wxString* error)
{
    auto fail = [error](const wxString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!wxFileName::FileExists(path))
        return fail(wxString::Format(_("The alphabet file '%s' does not exist."), path));
    // White space is kept: a value may begin with a space ("&#32;") or be
    // nothing but spaces, and reads back as it was written.
    wxXmlDocument doc;
    XmlLoadFailure failed;
    switch (LoadXmlFile(path, kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed)) {
    case XmlLoad::Loaded: break;
    case XmlLoad::Unreadable: return fail(wxString::Format(_("The alphabet file '%s' cannot be read."), path));
    case XmlLoad::TooDeep:
        return fail(
            wxString::Format(_("The alphabet file '%s', line %d: elements nested too deeply."), path, failed.line));
    case XmlLoad::NotLoaded:
        return fail(wxString::Format(_("The alphabet file '%s' is not well-formed XML."), path) +
                    wxString::Format("\nline %d: %s", failed.line, failed.reason));
    case XmlLoad::Unsupported:
        return fail(wxString::Format(_("The alphabet file '%s', line %d: %s."), path, failed.line, failed.reason));
    }
    const wxXmlNode* root = doc.GetRoot();
    // Well-formed XML of another kind is told apart by its root element alone.
    if (!root || root->GetName() != "kivdata")
        return fail(wxString::Format(_("'%s' is not an alphabet file."), path));
    for (const wxXmlNode* block = root->GetChildren(); block; block = block->GetNext()) {
        if (block->GetType() != wxXML_ELEMENT_NODE || block->GetName() != "block")
            continue;
        AlphabetScheme s;
        if (ReadBlock(block, s))
            schemes.push_back(s);
    }
    return true;
}

bool ParseSchemes(const wxString& path, std::vector<AlphabetScheme>& schemes, wxString* error)
{
    return ReadWithinMemory([&] { return ReadSchemes(path, schemes, error); },
                            [&] {
                                // A swap with an empty vector gives back the memory of the schemes
                                // gathered so far, which clear() would keep as capacity.
                                std::vector<AlphabetScheme>().swap(schemes);
                                if (error)
                                    *error =
                                        wxString::Format(_("The alphabet file '%s': %s."), path, FileTooLargeToRead());
                                return false;
                            });
}

// ReadBlock needs "alphabet" ahead of the other elements, and the block model here fixes that
// order. Hint and notes are optional since FormatSchemesFile leaves them out when empty. No
// encoding is named, so an XML parser takes the file as UTF-8 unless a byte order mark says
// otherwise.
const char kHeader[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
    "<!DOCTYPE kivdata [\n"
    "<!ELEMENT kivdata (block*)>\n"
    "<!ELEMENT block (alphabet, capital, smaller, codings, hint?, notes?)>\n"
    "<!ELEMENT alphabet (#PCDATA)>\n"
    "<!ELEMENT capital (#PCDATA)>\n"
    "<!ELEMENT smaller (#PCDATA)>\n"
    "<!ELEMENT codings (#PCDATA)>\n"
    "<!ELEMENT hint (#PCDATA)>\n"
    "<!ELEMENT notes (#PCDATA)>\n"
    "]>\n"
    "<kivdata>\n";

}  // namespace

bool ReadSchemesFile(const wxString& path, bool merge, SchemeLists& lists, wxString* error)
{
    std::vector<AlphabetScheme> schemes;
    bool ok = ParseSchemes(path, schemes, error);
    if (ok) {
        if (!merge)
            lists.clear();
        AddSchemes(std::move(schemes), lists);
    }
    // The note tells that the file is missing; a file that holds no
    // alphabet, or cannot be read, is named by `error` instead.
    if (lists.size() == 0)
        AddScheme(RomanScheme(wxFileName::Exists(path) ? wxString() : wxString(kNoAlphabetsNote)), lists);
    return ok;
}

bool FormatSchemesFile(const std::vector<AlphabetScheme>& schemes, wxString& text, wxString* error)
{
    // The text is built in place, so after a refusal it holds the header and the blocks before the
    // bad scheme; use it only when true comes back.
    text = kHeader;
    for (const AlphabetScheme& s : schemes) {
        // All six fields are tested before anything of this scheme's block is added.
        for (const wxString* field : {&s.name, &s.capitals, &s.smalls, &s.codings, &s.hint, &s.notes}) {
            long bad = FindNonXmlChar(*field);
            if (bad >= 0) {
                if (error)
                    *error = wxString::Format(_("The alphabet \"%s\" holds the character U+%04lX, which an "
                                                "alphabet file cannot hold. Nothing was written."),
                                              s.name, bad);
                return false;
            }
        }
        text << "<block>\n"
             << "<alphabet>" << StringToXML(s.name) << "</alphabet>\n"
             << "<capital>" << StringToXML(s.capitals) << "</capital>\n"
             << "<smaller>" << StringToXML(s.smalls) << "</smaller>\n"
             << "<codings>" << StringToXML(s.codings) << "</codings>\n";
        if (!s.hint.empty())
            text << "<hint>" << StringToXML(s.hint) << "</hint>\n";
        if (!s.notes.empty())
            text << "<notes>" << StringToXML(s.notes) << "</notes>\n";
        text << "</block>\n";
    }
    text << "</kivdata>\n";
    return true;
}

bool WriteSchemesFile(const wxString& path, const std::vector<AlphabetScheme>& schemes, wxString* error)
{
    wxString text;
    // Formatting comes first, so a character that cannot be held leaves a file already at the path
    // as it was.
    if (!FormatSchemesFile(schemes, text, error))
        return false;
    wxString reason;
    if (!WriteFileAtomically(path, text, &reason)) {
        if (error)
            *error = wxString::Format(_("Cannot write the alphabet file '%s': %s."), path, reason);
        return false;
    }
    return true;
}
