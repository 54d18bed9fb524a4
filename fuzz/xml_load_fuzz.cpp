// The XML loader on any bytes, as a project or alphabet file (white space
// kept, 1,000 levels) and as a script (white space dropped, 65 levels),
// given whole and read from a file in pieces of a few bytes that double, as
// a project over 1 MiB is read. Checked: a tree is made only within the
// limit; both ways give the same tree, or the same refusal; and where the
// toolkit's own loader reads the same bytes, in an encoding the parser knows
// itself (the toolkit gave an undefined byte of another an arbitrary
// character), within the entities the loader takes and with no reference in
// text to an entity the bytes declare (the toolkit left it out), both make
// the same tree, or both refuse. Scripts are compared only up to the
// toolkit's first buffer of 1,024 bytes: it dropped white space where its
// buffers happened to end.

#include "files/xml_load.h"
#include "fuzz_support.h"

#include <expat.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "xml load: %s\n", what);
    std::abort();
}

int Depth(const wxXmlNode* node)
{
    int deepest = 0;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        deepest = std::max(deepest, c->GetType() == wxXML_ELEMENT_NODE ? Depth(c) : 0);
    return deepest + 1;
}

bool SameAttributes(const wxXmlAttribute* a, const wxXmlAttribute* b)
{
    for (; a && b; a = a->GetNext(), b = b->GetNext())
        if (a->GetName() != b->GetName() || a->GetValue() != b->GetValue())
            return false;
    return !a && !b;
}

bool SameTree(const wxXmlNode* a, const wxXmlNode* b)
{
    for (; a && b; a = a->GetNext(), b = b->GetNext()) {
        if (a->GetType() != b->GetType() || a->GetName() != b->GetName() || a->GetContent() != b->GetContent() ||
            a->GetLineNumber() != b->GetLineNumber() || !SameAttributes(a->GetAttributes(), b->GetAttributes()) ||
            !SameTree(a->GetChildren(), b->GetChildren()))
            return false;
    }
    return !a && !b;
}

bool KnownToTheParser(const wxString& encoding)
{
    const wxString e = encoding.Upper();
    return e == "UTF-8" || e == "UTF-16" || e == "UTF-16LE" || e == "UTF-16BE" || e == "ISO-8859-1" || e == "US-ASCII";
}

// Whether the bytes refer in text to an entity they declare themselves,
// read by the parser as the toolkit's loader has it read them: a default
// handler is handed such a reference in place of the entity's text.
bool RefersInTextToItsOwnEntity(const std::string& bytes)
{
    struct Seen {
        std::set<std::string> declared;
        bool referred = false;
    } seen;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        Fail("no parser");
    XML_SetUserData(parser, &seen);
    XML_SetEntityDeclHandler(parser, [](void* data, const XML_Char* name, int parameter, const XML_Char* value, int,
                                        const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
        if (!parameter && value)
            static_cast<Seen*>(data)->declared.insert(name);
    });
    XML_SetDefaultHandler(parser, [](void* data, const XML_Char* text, int length) {
        Seen& seen = *static_cast<Seen*>(data);
        const std::string s(text, static_cast<size_t>(length));
        if (s.size() > 2 && s.front() == '&' && s.back() == ';' && seen.declared.count(s.substr(1, s.size() - 2)))
            seen.referred = true;
    });
    XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    XML_ParserFree(parser);
    return seen.referred;
}

// The file each input is written to, to be read in pieces.
const wxString& PiecesFile()
{
    static const wxString path = wxFileName::CreateTempFileName("xml_load_fuzz");
    return path;
}

void RemovePiecesFile()
{
    wxRemoveFile(PiecesFile());
}

// The same bytes read from a file in pieces, the first `firstPiece` bytes
// long, give what they give whole: the outcome, the line and reason of a
// refusal, the tree and the declaration.
void CheckPieces(const std::string& bytes, int maxDepth, int flags, size_t firstPiece, XmlLoad loaded,
                 const XmlLoadFailure& failed, const wxXmlDocument& whole)
{
    wxFile file(PiecesFile(), wxFile::write);
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close())
        Fail("the input cannot be written to a file");
    wxXmlDocument doc;
    XmlLoadFailure pieced;
    const XmlLoad read = LoadXmlFile(PiecesFile(), maxDepth, flags, doc, pieced, firstPiece);
    if (read != loaded || pieced.line != failed.line || pieced.reason != failed.reason)
        Fail("another outcome in pieces than whole");
    if (doc.IsOk() != whole.IsOk() ||
        (doc.IsOk() && (doc.GetVersion() != whole.GetVersion() || doc.GetFileEncoding() != whole.GetFileEncoding() ||
                        doc.GetDoctype().GetRootName() != whole.GetDoctype().GetRootName())))
        Fail("another declaration in pieces than whole");
    if (doc.IsOk() && !SameTree(doc.GetDocumentNode(), whole.GetDocumentNode()))
        Fail("another tree in pieces than whole");
}

void Check(const std::string& bytes, int maxDepth, int flags, size_t firstPiece)
{
    wxXmlDocument ours;
    XmlLoadFailure failed;
    const XmlLoad loaded = LoadXmlDocument(bytes, maxDepth, flags, ours, failed);
    CheckPieces(bytes, maxDepth, flags, firstPiece, loaded, failed, ours);
    if (loaded == XmlLoad::Loaded && Depth(ours.GetRoot()) > maxDepth)
        Fail("a tree deeper than the limit");
    if (loaded != XmlLoad::Loaded && ours.IsOk())
        Fail("a tree made for a refused text");
    if (loaded == XmlLoad::TooDeep || loaded == XmlLoad::Unsupported)
        return;
    if (!(flags & wxXMLDOC_KEEP_WHITESPACE_NODES) && bytes.size() > 1024)
        return;
    // The toolkit's loader frees its tree one call a level: within the
    // limit it can.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxXmlDocument toolkit;
    const bool read = toolkit.Load(stream, "UTF-8", flags);
    // The encoding as the parser read the declaration, where ours read it:
    // the toolkit looks for `encoding=` and takes UTF-8 where a space
    // stands before the "=", though its parser read the bytes as declared.
    const wxXmlDocument& loader = loaded == XmlLoad::Loaded ? ours : toolkit;
    if (!loader.IsOk() || !KnownToTheParser(loader.GetFileEncoding()) || RefersInTextToItsOwnEntity(bytes))
        return;
    if (read != (loaded == XmlLoad::Loaded))
        Fail("one loader read what the other refused");
    // The declaration's version is not compared: the toolkit looks for
    // `version=` and takes what follows up to the next such quote, wrong
    // where white space stands around the "="; the parser's is kept.
    if (!SameTree(ours.GetDocumentNode(), toolkit.GetDocumentNode()))
        Fail("another tree than the toolkit's");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    PiecesFile();  // named before the handler is set, so freed after it ran
    std::atexit(RemovePiecesFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t firstPiece = 1 + size % 8;  // 1 to 8 bytes, as the input's length falls
    Check(bytes, kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, firstPiece);
    Check(bytes, 65, wxXMLDOC_NONE, firstPiece);
    return 0;
}
