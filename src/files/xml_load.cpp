// The parser's bounds on entities that grow are declared only where this is
// defined: the parser is built so (a document type's entities read) by
// default, and one built otherwise lacks them and fails to link.
#ifndef XML_DTD
#define XML_DTD 1
#endif

#include "files/xml_load.h"

#include "files/xml_encoding.h"

#include <expat.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the text given to the tree grew past its bound by: what the
// file's entities stand in for, where its own text and theirs alone pass
// it, by their text alone (Entities) or only with what the markup they give
// costs the tree (EntityMarkup); the attributes its document type gives
// elements that leave them out, where they pass it with what the file gives
// the tree itself, without its entities (as the file would with its
// references to them left out); else both.
enum class Growth { Entities, EntityMarkup, Defaults, Both };

// How the parser reads the file's characters: a byte at a time (UTF-8 and
// the 8-bit and multi-byte encodings, in which `&` and `;` are bytes of
// their own), or as UTF-16 in either byte order.
enum class Units { Bytes, BigEndian, LittleEndian };

// The units of the text whose first bytes are `start`, as the parser tells
// them (files/xml_encoding.h): UTF-16 from a mark or a zero byte, its byte
// order by which comes first.
Units UnitsOf(const char* start, size_t length)
{
    if (length < 2)
        return Units::Bytes;
    const auto first = static_cast<unsigned char>(start[0]), second = static_cast<unsigned char>(start[1]);
    if ((first == 0xFE && second == 0xFF) || first == 0)
        return Units::BigEndian;
    if ((first == 0xFF && second == 0xFE) || second == 0)
        return Units::LittleEndian;
    return Units::Bytes;
}

// A long text is widened a piece of this many bytes of UTF-8 at a time,
// and gathered in pieces of as many.
constexpr size_t kTextPiece = size_t{1} << 16;

// How many of the toolkit's characters `utf8` (whole characters) widens to.
size_t WideLength(const char* utf8, size_t length)
{
    size_t wide = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        wide += (c & 0xC0) != 0x80;
        if constexpr (sizeof(wchar_t) == 2)
            wide += c >= 0xF0;  // a surrogate pair
    }
    return wide;
}

// The length of the longest start of `utf8` within `most` bytes that ends
// where a character ends (0 where none does).
size_t WholeCharacters(const char* utf8, size_t length, size_t most)
{
    if (length <= most)
        return length;
    size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// Appends `utf8` (whole characters) to `to` a piece at a time: where `to`
// was reserved for it, no copy of the whole stands beside it.
void AppendWidened(wxString& to, const char* utf8, size_t length)
{
    while (length > 0) {
        size_t piece = WholeCharacters(utf8, length, kTextPiece);
        if (piece == 0)  // not UTF-8: as it comes
            piece = std::min(length, kTextPiece);
        to += wxString::FromUTF8Unchecked(utf8, piece);
        utf8 += piece;
        length -= piece;
    }
}

// `utf8` (whole characters) widened into a string of its own size: a long
// text takes its final size and a piece, where widening it whole took a
// buffer of its size beside the string.
wxString Widened(const char* utf8, size_t length)
{
    if (length <= kTextPiece)
        return wxString::FromUTF8Unchecked(utf8, length);
    wxString text;
    text.reserve(WideLength(utf8, length));
    AppendWidened(text, utf8, length);
    return text;
}

wxString FromParser(const XML_Char* text)
{
    return text ? Widened(text, std::strlen(text)) : wxString();
}

// Gives `text` to a node's content or an attribute's value, `held` as its
// getter gives it, without a copy: the toolkit's setters copy, and a text
// may be of hundreds of megabytes.
void HandOver(const wxString& held, wxString& text)
{
    const_cast<wxString&>(held).swap(text);
}

// Builds the toolkit's tree from expat's calls, as the toolkit's own loader
// builds it: the same nodes, names, contents and line numbers. Text is
// gathered while the parser gives it in pieces and set once it ends: kept
// in pieces of its UTF-8, never copied whole, until it is widened into a
// string of its own size.
class TreeBuilder {
public:
    TreeBuilder(XML_Parser parser, int maxDepth, bool keepWhitespace)
        : m_parser(parser), m_maxDepth(maxDepth), m_removeWhiteOnly(!keepWhitespace),
          m_root(std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString())), m_node(m_root.get())
    {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser, OnText);
        XML_SetCdataSectionHandler(parser, OnCdataStart, OnCdataEnd);
        XML_SetCommentHandler(parser, OnComment);
        XML_SetProcessingInstructionHandler(parser, OnInstruction);
        XML_SetDoctypeDeclHandler(parser, OnDoctype, nullptr);
        XML_SetXmlDeclHandler(parser, OnDeclaration);
        // No default handler: with one, the parser would hand it the
        // references to entities the document declares itself in text
        // rather than read them (the toolkit's loader left them out).
        XML_SetUnknownEncodingHandler(parser, OnUnknownEncoding, this);
        XML_SetEntityDeclHandler(parser, OnEntity);
    }

    // The line where the depth went past the limit, 0 while it has not.
    int DeepLine() const { return m_deepLine; }
    // The line where the text given to the tree grew past its bound, 0
    // while it has not, and what it grew by.
    int GrownLine() const { return m_grownLine; }
    Growth GrownBy() const { return m_grownBy; }
    // The bytes of the file given to the parser so far.
    void Fed(unsigned long long bytes) { m_fed = bytes; }
    // The file's first bytes, which tell how its characters are read.
    void Begins(const char* start, size_t length) { m_units = UnitsOf(start, length); }
    // The line of the entity declared past the limit, 0 while there is none.
    int EntitiesLine() const { return m_entitiesLine; }
    // The encoding the file declares when the program cannot read it.
    const wxString& UnsupportedEncoding() const { return m_unsupportedEncoding; }
    // How the encoding the file declares is read, where the parser does
    // not know it.
    const XmlEncoding& Declared() const { return m_declared; }
    const wxString& DeclaredName() const { return m_declaredName; }
    const std::exception_ptr& Thrown() const { return m_thrown; }

    // Hands the tree to `doc` once the parser has read the whole text.
    void Finish(wxXmlDocument& doc)
    {
        EndText();
        if (!m_version.empty())
            doc.SetVersion(m_version);
        doc.SetFileEncoding(m_encoding);
        doc.SetDoctype(m_doctype);
        doc.SetDocumentNode(m_root.release());
    }

private:
    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    // Runs a handler's work unless the parse is stopping; what it throws
    // (memory that ran out) stops the parser and is thrown again once the
    // parser is freed: no exception crosses the parser's own frames.
    template <typename Work>
    static void Handle(void* data, Work work)
    {
        TreeBuilder& b = *static_cast<TreeBuilder*>(data);
        if (b.m_stopped)
            return;
        try {
            work(b);
        } catch (...) {
            b.m_thrown = std::current_exception();
            b.Stop();
        }
    }

    void Stop()
    {
        m_stopped = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // Counts `bytes` more of the text the parser gives the tree, before the
    // tree holds any of it; false, with the parser stopped, once all that
    // text passes kXmlTreeGrowthFrom bytes and is more than
    // kXmlFileMaxEntityGrowth times the file's own text read so far. The
    // parser's own guard counts what entities stand in for as it reads
    // them, but a default value of an attribute only once, where it is
    // declared, and not again in each element that leaves the attribute
    // out: a value of a megabyte given so to thousands of elements took
    // gigabytes. The file's own text is that up to the end of the event
    // being read (where the text comes from an entity, the end of the
    // reference to it): a start tag that holds a long value itself counts
    // it as its own.
    bool Take(size_t bytes)
    {
        m_given += bytes;
        // Within the bound of the file's own text as last asked for, the
        // text is within the bound of all it has now: the parser is asked
        // again only past it.
        if (m_given <= std::max(kXmlTreeGrowthFrom, kXmlFileMaxEntityGrowth * m_own))
            return true;
        const XML_Index at = XML_GetCurrentByteIndex(m_parser);
        m_own = std::max(m_own, at >= 0 ? static_cast<unsigned long long>(at) +
                                              static_cast<unsigned>(XML_GetCurrentByteCount(m_parser))
                                        : m_fed);
        if (m_given <= kXmlFileMaxEntityGrowth * m_own)
            return true;
        m_grownLine = Line();
        m_grownBy = WhatGrew();
        Stop();
        return false;
    }

    // What the text given passed its bound by, once it has (Growth).
    Growth WhatGrew() const
    {
        const unsigned long long bound = std::max(kXmlTreeGrowthFrom, kXmlFileMaxEntityGrowth * m_own);
        if (m_defaults == 0 || m_given - m_defaults > bound)
            return m_given - m_defaults - m_entityMarkup > bound ? Growth::Entities : Growth::EntityMarkup;
        if (m_fromEntities == 0 || m_given - m_fromEntities > bound)
            return Growth::Defaults;
        return Growth::Both;
    }

    static size_t Length(const XML_Char* text) { return text ? std::strlen(text) : 0; }

    // Whether the event being read comes from an entity's text: the parser
    // places every event of an entity's text at the reference to it, where
    // the file holds `&`, never the `<` that opens a tag or the file's own
    // comment or text. The file's own references to a character (`&#233;`)
    // and to the five entities every file knows (`&amp;`) are its own text.
    // In UTF-16 each is read as a character of two bytes: a character of the
    // file's own text whose bytes hold that of `&` beside a zero byte (U+2600)
    // or another (U+2026 in UTF-16LE) is no reference, and a name whose bytes
    // spell "lt" (U+6C74 in UTF-16BE) is no name of the five. A file that
    // declares no entity (most: every project the program writes) is not
    // asked.
    bool FromEntity() const
    {
        if (m_entities == 0)
            return false;
        int offset = 0, size = 0;
        const char* context = XML_GetInputContext(m_parser, &offset, &size);
        if (!context || offset < 0 || offset >= size)
            return false;
        const char* at = context + offset;
        const char* const end = context + size;
        const size_t width = m_units == Units::Bytes ? 1 : 2;
        // The character at `at`, whole within the context: a byte, or a
        // UTF-16 code unit.
        const auto unit = [&](const char* p) -> unsigned {
            const auto first = static_cast<unsigned char>(p[0]);
            if (m_units == Units::Bytes)
                return first;
            const auto second = static_cast<unsigned char>(p[1]);
            return m_units == Units::BigEndian ? (first << 8) | second : (second << 8) | first;
        };
        const auto within = [&](const char* p) { return static_cast<size_t>(end - p) >= width; };
        if (!within(at) || unit(at) != '&')
            return false;
        // The name referred to, as far as the longest of the five; a
        // character past ASCII is none of theirs.
        char name[6] = {};
        size_t length = 0;
        for (at += width; within(at) && unit(at) != ';' && length < sizeof name; at += width)
            name[length++] = unit(at) < 0x80 ? static_cast<char>(unit(at)) : '\x80';
        if (length > 0 && name[0] == '#')
            return false;
        if (!within(at) || unit(at) != ';')
            return true;
        const std::string_view referred(name, length);
        return referred != "amp" && referred != "lt" && referred != "gt" && referred != "quot" && referred != "apos";
    }
    // Counts what a node that holds a text of its own costs the tree beside
    // that text, itself and its text's block, as markup the entities give.
    unsigned long long GivenTextNode()
    {
        constexpr unsigned long long cost = kXmlEntityNodeCost + kXmlEntityTextBlockCost;
        m_fromEntities += cost;
        m_entityMarkup += cost;
        return cost;
    }

    // What a node that the event being read makes, `text` bytes of its own
    // text beside it, counts in the bound: its text where the file holds
    // it, as any text, but where an entity's text gives it (`given`), what
    // it and its text's block cost the tree too, counted as what the
    // entities give.
    size_t NodeCost(size_t text, bool given)
    {
        if (!given)
            return text;
        m_fromEntities += text;
        return text + GivenTextNode();
    }

    // Ends the text being gathered before a node that the event being read
    // makes; whether an entity's text gives that node. One that does, where
    // the file's own text may follow it (not within an element such a text
    // gave), splits the text it ends: the file's own text after it, and
    // after any more such nodes, is a node of its own, where the file
    // without them would hold one text.
    bool EndTextBeforeNode()
    {
        const bool given = FromEntity();
        if (m_givenFrom == 0)
            m_split = given && (m_split || m_text);
        EndText();
        return given;
    }

    // Puts `child` after the current element's last child.
    void Append(std::unique_ptr<wxXmlNode> child)
    {
        m_node->InsertChildAfter(child.get(), m_lastChild);
        m_lastChild = child.release();
    }

    // The text being gathered gets its content, and the next text makes a
    // node of its own.
    void EndText()
    {
        if (!m_text)
            return;
        if (m_gathered.size() == 1) {  // a piece at most: as the toolkit sets it
            m_text->SetContent(wxString::FromUTF8Unchecked(m_gathered[0].data(), m_gathered[0].size()));
        } else {
            size_t wide = 0;
            for (const std::string& piece : m_gathered)
                wide += WideLength(piece.data(), piece.size());
            wxString content;
            content.reserve(wide);
            for (const std::string& piece : m_gathered)
                AppendWidened(content, piece.data(), piece.size());
            HandOver(m_text->GetContent(), content);
        }
        m_text = nullptr;
        m_gathered.resize(1);
        m_gathered[0].clear();
    }

    // Adds to the text being gathered: to its last piece while that has
    // room, else to a new piece, each piece cut where a character ends.
    void Gather(const char* text, size_t length)
    {
        if (length <= kTextPiece - m_gathered.back().size()) {  // room enough, as mostly
            m_gathered.back().append(text, length);
            return;
        }
        while (length > 0) {
            std::string& last = m_gathered.back();
            size_t taken = WholeCharacters(text, length, kTextPiece - std::min(last.size(), kTextPiece));
            if (taken == 0 && last.empty())  // not UTF-8: as it comes
                taken = std::min(length, kTextPiece);
            last.append(text, taken);
            text += taken;
            length -= taken;
            if (length > 0) {
                m_gathered.emplace_back();
                m_gathered.back().reserve(kTextPiece);
            }
        }
    }

    void StartText(wxXmlNodeType type, const wxString& name, const char* text, size_t length)
    {
        Append(std::make_unique<wxXmlNode>(type, name, wxString(), Line()));
        m_text = m_lastChild;
        Gather(text, length);
    }

    static bool WhiteOnly(const char* s, int length)
    {
        for (int i = 0; i < length; ++i)
            if (s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r')
                return false;
        return true;
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        Handle(data, [&](TreeBuilder& b) {
            const bool fromEntity = b.EndTextBeforeNode();
            if (++b.m_depth > b.m_maxDepth) {
                b.m_deepLine = b.Line();
                b.Stop();
                return;
            }
            // Every name and value counts, and each attribute the parser
            // gives after those the element specifies (the defaults its
            // document type gives those it leaves out) what the tree's
            // copy of it costs beside them as well: the file holds it once.
            // So does an element an entity's text gives, the node and each
            // of its attributes: the file holds it once, in the entity.
            const size_t nameLength = std::strlen(name);
            size_t given = nameLength + (fromEntity ? kXmlEntityNodeCost : 0);
            const int specified = !*attributes ? 0 : fromEntity ? 0 : XML_GetSpecifiedAttributeCount(b.m_parser);
            size_t written = 0;  // the text of the attributes the element specifies
            for (int i = 0; attributes[i]; i += 2) {
                const size_t text = Length(attributes[i]) + Length(attributes[i + 1]);
                if (i < specified) {
                    written += text;
                } else {
                    given += text + kXmlDefaultAttributeCost;
                    if (fromEntity)
                        b.m_entityMarkup += kXmlDefaultAttributeCost;
                    else
                        b.m_defaults += text + kXmlDefaultAttributeCost;
                }
            }
            given += written;
            if (fromEntity) {
                b.m_fromEntities += given;
                b.m_entityMarkup += kXmlEntityNodeCost;
            } else if (written > 0 && b.m_entities > 0) {
                // What the values hold past the bytes of the tag came from
                // the entities they refer to.
                const auto tag = static_cast<size_t>(std::max(0, XML_GetCurrentByteCount(b.m_parser)));
                if (written > tag)
                    b.m_fromEntities += written - tag;
            }
            if (!b.Take(given))
                return;
            if (fromEntity && b.m_givenFrom == 0)
                b.m_givenFrom = b.m_depth;
            auto element =
                std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, Widened(name, nameLength), wxString(), b.Line());
            // Linked in order here: the toolkit's AddAttribute walks the
            // whole list for each one.
            wxXmlAttribute* last = nullptr;
            for (const XML_Char** a = attributes; *a; a += 2) {
                wxString value = FromParser(a[1]);
                auto* attribute = new wxXmlAttribute(FromParser(a[0]), wxString());
                HandOver(attribute->GetValue(), value);
                if (last)
                    last->SetNext(attribute);
                else
                    element->SetAttributes(attribute);
                last = attribute;
            }
            wxXmlNode* const opened = element.get();
            b.Append(std::move(element));
            b.m_node = opened;
            b.m_lastChild = nullptr;
        });
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*)
    {
        Handle(data, [](TreeBuilder& b) {
            b.EndText();
            b.m_lastChild = b.m_node;
            b.m_node = b.m_node->GetParent();
            // All an element that an entity's text gives holds, its end
            // tag too, is in that text; the file's own end tag ends the
            // text its element holds, split or not.
            if (b.m_givenFrom == 0)
                b.m_split = false;
            else if (b.m_givenFrom == b.m_depth)
                b.m_givenFrom = 0;
            --b.m_depth;
        });
    }

    static void XMLCALL OnText(void* data, const XML_Char* s, int length)
    {
        Handle(data, [&](TreeBuilder& b) {
            const bool starts = !b.m_text && (!b.m_removeWhiteOnly || !WhiteOnly(s, length));
            size_t given = static_cast<size_t>(length);
            // Asked only in a file that declares an entity: no call for each
            // text of the projects the program writes. A text an entity's
            // text starts is a node of its own (between the elements it
            // gives: `<a/>x`), and counts what the node costs too; so does
            // one of the file's own that starts where such nodes split its
            // text (each line's end in `&e;\n&e;\n`, where `e` gives `<a/>`).
            if (b.m_entities > 0) {
                const bool fromEntity = b.FromEntity();
                if (fromEntity)
                    b.m_fromEntities += given;
                if (starts && (fromEntity || b.m_split))
                    given += b.GivenTextNode();
                if (starts && b.m_givenFrom == 0)
                    b.m_split = false;
            }
            if (!b.Take(given))
                return;
            if (b.m_text)
                b.Gather(s, static_cast<size_t>(length));
            else if (starts)
                b.StartText(wxXML_TEXT_NODE, "text", s, static_cast<size_t>(length));
        });
    }

    static void XMLCALL OnCdataStart(void* data)
    {
        Handle(data, [](TreeBuilder& b) {
            const bool given = b.EndTextBeforeNode();
            if (!b.Take(b.NodeCost(0, given)))
                return;
            b.StartText(wxXML_CDATA_SECTION_NODE, "cdata", "", 0);
        });
    }

    static void XMLCALL OnCdataEnd(void* data)
    {
        Handle(data, [](TreeBuilder& b) { b.EndText(); });
    }

    static void XMLCALL OnComment(void* data, const XML_Char* text)
    {
        Handle(data, [&](TreeBuilder& b) {
            const bool given = b.EndTextBeforeNode();
            if (!b.Take(b.NodeCost(Length(text), given)))
                return;
            b.Append(std::make_unique<wxXmlNode>(wxXML_COMMENT_NODE, "comment", FromParser(text), b.Line()));
        });
    }

    static void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* text)
    {
        Handle(data, [&](TreeBuilder& b) {
            const bool given = b.EndTextBeforeNode();
            if (!b.Take(b.NodeCost(Length(target) + Length(text), given)))
                return;
            b.Append(std::make_unique<wxXmlNode>(wxXML_PI_NODE, FromParser(target), FromParser(text), b.Line()));
        });
    }

    static void XMLCALL OnDoctype(void* data, const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId,
                                  int)
    {
        Handle(data, [&](TreeBuilder& b) {
            if (!b.Take(Length(name) + Length(systemId) + Length(publicId)))
                return;
            b.m_doctype = wxXmlDoctype(FromParser(name), FromParser(systemId), FromParser(publicId));
        });
    }

    static void XMLCALL OnDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int)
    {
        Handle(data, [&](TreeBuilder& b) {
            if (!b.Take(Length(version) + Length(encoding)))
                return;
            if (version)
                b.m_version = FromParser(version);
            if (encoding)
                b.m_encoding = FromParser(encoding);
        });
    }

    // The entities are counted apart from the elements' depth: a file
    // whose elements may nest only a few levels still declares, say, the
    // Latin-1 characters by name.
    static void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*)
    {
        Handle(data, [](TreeBuilder& b) {
            if (++b.m_entities > kXmlFileMaxEntities) {
                b.m_entitiesLine = b.Line();
                b.Stop();
            }
        });
    }

    // An encoding the parser does not know itself (files/xml_encoding.h).
    static int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info)
    {
        TreeBuilder& b = *static_cast<TreeBuilder*>(data);
        try {
            b.m_declaredName = FromParser(name);
            switch (b.m_declared.Prepare(name, *info)) {
            case XmlEncoding::Reading::Table: return XML_STATUS_OK;
            case XmlEncoding::Reading::ParsersOwn: break;
            case XmlEncoding::Reading::NotSupported: b.m_unsupportedEncoding = FromParser(name); break;
            }
        } catch (...) {
            b.m_thrown = std::current_exception();
        }
        return XML_STATUS_ERROR;
    }

    XML_Parser m_parser;
    const int m_maxDepth;
    const bool m_removeWhiteOnly;
    std::unique_ptr<wxXmlNode> m_root;  // the document's node, holding all
    wxXmlNode* m_node;                  // the element being read
    wxXmlNode* m_lastChild = nullptr;   // its last child so far
    wxXmlNode* m_text = nullptr;        // its text or CDATA node being gathered
    // Whether nodes an entity's text gave split the element's text, so that
    // the file's own text next is a node of its own, and the depth of the
    // outermost element being read that such a text gave (0: none).
    bool m_split = false;
    int m_givenFrom = 0;
    // That node's text so far, in UTF-8, in pieces of kTextPiece bytes at
    // most; the first is kept from one text to the next.
    std::vector<std::string> m_gathered = std::vector<std::string>(1);
    int m_depth = 0;
    int m_deepLine = 0;
    unsigned long long m_given = 0;         // bytes of text given to the tree so far
    unsigned long long m_defaults = 0;      // of them, those counted for the document type's defaults
    unsigned long long m_fromEntities = 0;  // those that entities' text gives, the costs of its markup included
    unsigned long long m_entityMarkup = 0;  // of these, the costs of its markup beside its text
    unsigned long long m_own = 0;           // bytes of the file's own text, as last asked for
    unsigned long long m_fed = 0;           // bytes of the file given to the parser
    Units m_units = Units::Bytes;           // how the parser reads the file's characters
    int m_grownLine = 0;
    Growth m_grownBy = Growth::Entities;
    int m_entities = 0;  // declared so far
    int m_entitiesLine = 0;
    XmlEncoding m_declared;
    wxString m_declaredName;         // as the file names it
    wxString m_unsupportedEncoding;  // as the file names it
    bool m_stopped = false;
    std::exception_ptr m_thrown;
    wxString m_version;
    wxString m_encoding = "UTF-8";  // when the document declares none
    wxXmlDoctype m_doctype;
};

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

namespace {

// The largest piece the parser takes in one call (its lengths are ints).
constexpr size_t kLargestPiece = size_t{1} << 30;

// The refusal of a text by the parser, logged as the toolkit logs it.
XmlLoad RefusedByParser(XML_Error error, int line, XmlLoadFailure& failure)
{
    failure.line = line;
    failure.reason = wxString::FromUTF8(XML_ErrorString(error));
    wxLogError(_("XML parsing error: '%s' at line %d"), failure.reason, failure.line);
    return XmlLoad::NotLoaded;
}

// The refusal of a text that grows past its bound at `line`, by the
// parser's count of what entities stand in for or by the builder's of the
// text the tree is given, named by what it grew by.
XmlLoad Grown(int line, Growth by, XmlLoadFailure& failure)
{
    failure.line = line;
    switch (by) {
    case Growth::Entities:
        failure.reason =
            wxString::Format(_("entities stand in for more than %d times the file's own text: the file is not read"),
                             kXmlFileMaxEntityGrowth);
        break;
    case Growth::EntityMarkup:
        failure.reason = wxString::Format(_("the markup and text its entities give take more than %d times the "
                                            "memory of the file's own text: the file is not read"),
                                          kXmlFileMaxEntityGrowth);
        break;
    case Growth::Defaults:
        failure.reason = wxString::Format(_("the defaults its document type gives attributes stand in for more than "
                                            "%d times the file's own text: the file is not read"),
                                          kXmlFileMaxEntityGrowth);
        break;
    case Growth::Both:
        failure.reason = wxString::Format(_("entities and the defaults its document type gives attributes stand in "
                                            "for more than %d times the file's own text: the file is not read"),
                                          kXmlFileMaxEntityGrowth);
        break;
    }
    return XmlLoad::Unsupported;
}

// Whether the parser stopped at a byte the declared encoding reads only
// while the file holds ASCII.
bool StoppedWhereTheEncodingNeedsMore(XML_Parser parser, const XmlEncoding& declared)
{
    int offset = 0, size = 0;
    const char* context = XML_GetInputContext(parser, &offset, &size);
    return context && offset >= 0 && offset < size && declared.NeedsMore(static_cast<unsigned char>(context[offset]));
}

// What a parse leaves to the next one: the parser's own name of the
// encoding the text declares under another, and the text's first bytes;
// whether the text, read in pieces, is to be read again whole.
struct Pass {
    const char* readAs = nullptr;
    std::string start;
    bool again = false;
};

// Reads `size` bytes, given by `fill` a piece at a time, straight into the
// parser's own buffer, the first piece `firstPiece` bytes and each next one
// twice the last, in the parser's encoding `encoding` (none: as the text
// says). The parser reads a token cut by a piece's end again from
// its start with the next piece: pieces that double keep that work within
// twice the text however long a token is, and the buffer within half the
// file. Where white space is dropped the text goes in one piece, so that no
// piece of a text depends on where a buffer ended.
template <typename Fill>
XmlLoad Parse(const char* encoding, size_t size, size_t firstPiece, Fill& fill, int maxDepth, int flags,
              wxXmlDocument& doc, XmlLoadFailure& failure, Pass& pass)
{
    failure = XmlLoadFailure();
    pass = Pass();
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(encoding));
    if (!parser)
        throw std::bad_alloc();
    // Only a parser made by another (an external entity's) refuses these.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), static_cast<float>(kXmlFileMaxEntityGrowth));
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), kXmlFileEntityGrowthFrom);
    const bool keepWhitespace = (flags & wxXMLDOC_KEEP_WHITESPACE_NODES) != 0;
    TreeBuilder builder(parser.get(), maxDepth, keepWhitespace);
    size_t piece = keepWhitespace ? firstPiece : kLargestPiece;
    const bool inPieces = piece < size;
    bool parsed = true;
    size_t at = 0;
    do {
        const size_t length = std::min(size - at, piece);
        piece = std::min(2 * piece, kLargestPiece);
        if (length == 0) {  // an empty text: the parser has no buffer to give
            parsed = XML_Parse(parser.get(), "", 0, XML_TRUE) == XML_STATUS_OK;
            break;
        }
        void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(length));
        if (!buffer)
            throw std::bad_alloc();
        if (!fill(static_cast<char*>(buffer), length))
            return XmlLoad::Unreadable;
        if (at == 0) {
            pass.start.assign(static_cast<const char*>(buffer), std::min<size_t>(length, 2));
            builder.Begins(pass.start.data(), pass.start.size());
        }
        at += length;
        builder.Fed(at);
        parsed = XML_ParseBuffer(parser.get(), static_cast<int>(length), at == size) == XML_STATUS_OK;
    } while (parsed && at < size);
    if (builder.Thrown())
        std::rethrow_exception(builder.Thrown());
    if (builder.DeepLine() > 0) {
        failure.line = builder.DeepLine();
        return XmlLoad::TooDeep;
    }
    if (builder.EntitiesLine() > 0) {
        failure.line = builder.EntitiesLine();
        failure.reason =
            wxString::Format(_("more than %d entities declared: the file is not read"), kXmlFileMaxEntities);
        return XmlLoad::Unsupported;
    }
    if (builder.GrownLine() > 0)
        return Grown(builder.GrownLine(), builder.GrownBy(), failure);
    const int line = static_cast<int>(XML_GetCurrentLineNumber(parser.get()));
    if (!builder.UnsupportedEncoding().empty()) {
        failure.line = line;
        failure.reason = wxString::Format(_("the encoding %s is not supported"), builder.UnsupportedEncoding());
        return XmlLoad::Unsupported;
    }
    if (builder.Declared().ParsersName()) {
        failure.line = line;
        pass.readAs = builder.Declared().ParsersName();
        return XmlLoad::NotLoaded;
    }
    if (!parsed) {
        const XML_Error error = XML_GetErrorCode(parser.get());
        if (error == XML_ERROR_JUNK_AFTER_DOC_ELEMENT && inPieces) {
            // What follows the root element is refused as soon as a piece
            // ends within it, where the whole text would be read on to its
            // first byte that is no character: read whole, the reason is
            // the same however the text was given.
            pass.again = true;
            return XmlLoad::NotLoaded;
        }
        if (error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
            return Grown(line, Growth::Entities, failure);
        if (error == XML_ERROR_INVALID_TOKEN && StoppedWhereTheEncodingNeedsMore(parser.get(), builder.Declared())) {
            failure.line = line;
            failure.reason = wxString::Format(_("the encoding %s is not supported"), builder.DeclaredName());
            return XmlLoad::Unsupported;
        }
        return RefusedByParser(error, line, failure);
    }
    builder.Finish(doc);
    return XmlLoad::Loaded;
}

// Parses the text, and where it declares one of the parser's encodings
// under the system's name of it ("UTF8"), parses it again from the start,
// `rewind` back at its first byte, under the parser's name: as the parser
// reads the text declaring it so, or refuses it where its first bytes say
// otherwise (a file in UTF-16 declaring UTF-8). A text the parse asks to
// have read whole is parsed once more in one piece.
template <typename Fill, typename Rewind>
XmlLoad Load(size_t size, size_t firstPiece, Fill fill, Rewind rewind, int maxDepth, int flags, wxXmlDocument& doc,
             XmlLoadFailure& failure)
{
    Pass pass;
    XmlLoad loaded = Parse(nullptr, size, firstPiece, fill, maxDepth, flags, doc, failure, pass);
    const char* encoding = pass.readAs;
    if (encoding) {
        if (!XmlEncoding::Suits(pass.start, encoding))
            return RefusedByParser(XML_ERROR_INCORRECT_ENCODING, failure.line, failure);
        if (!rewind())
            return XmlLoad::Unreadable;
        loaded = Parse(encoding, size, firstPiece, fill, maxDepth, flags, doc, failure, pass);
    }
    if (!pass.again)
        return loaded;
    if (!rewind())
        return XmlLoad::Unreadable;
    return Parse(encoding, size, kLargestPiece, fill, maxDepth, flags, doc, failure, pass);
}

}  // namespace

XmlLoad LoadXmlDocument(const std::string& bytes, int maxDepth, int flags, wxXmlDocument& doc, XmlLoadFailure& failure)
{
    size_t at = 0;
    const auto fill = [&](char* into, size_t length) {
        std::memcpy(into, bytes.data() + at, length);
        at += length;
        return true;
    };
    const auto rewind = [&at] {
        at = 0;
        return true;
    };
    // Held whole by the caller already: one piece.
    return Load(bytes.size(), kLargestPiece, fill, rewind, maxDepth, flags, doc, failure);
}

namespace {

// Opens `path` without a word to the log (the caller words its failure);
// its length, or -1 when it cannot be opened.
wxFileOffset OpenQuietly(const wxString& path, wxFile& file)
{
    wxLogNull quiet;
    return file.Open(path) ? file.Length() : -1;
}

// Reads `size` bytes of `file` into `into`; false when it ends before.
bool ReadFully(wxFile& file, char* into, size_t size)
{
    wxLogNull quiet;
    while (size > 0) {
        const ssize_t read = file.Read(into, size);
        if (read <= 0)
            return false;
        into += read;
        size -= static_cast<size_t>(read);
    }
    return true;
}

}  // namespace

XmlLoad LoadXmlFile(const wxString& path, int maxDepth, int flags, wxXmlDocument& doc, XmlLoadFailure& failure,
                    size_t firstPiece)
{
    failure = XmlLoadFailure();
    wxFile file;
    const wxFileOffset length = OpenQuietly(path, file);
    if (length < 0)
        return XmlLoad::Unreadable;
    const auto fill = [&file](char* into, size_t size) { return ReadFully(file, into, size); };
    const auto rewind = [&file] {
        wxLogNull quiet;
        return file.Seek(0) == 0;
    };
    // The parser tells the encoding by the first bytes, a mark or a zero
    // byte beside another: given one byte that is neither "<" nor the start
    // of a mark, it takes UTF-8, and a file in UTF-16 without a mark that
    // begins with a line end would be refused.
    constexpr size_t kLeastFirstPiece = 4;
    return Load(static_cast<size_t>(length), std::max(firstPiece, kLeastFirstPiece), fill, rewind, maxDepth, flags, doc,
                failure);
}

wxString FileTooLargeToRead()
{
    return _("the file is too large to read in the memory there is: the file is not read");
}

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxFile file;
    const wxFileOffset length = OpenQuietly(path, file);
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return ReadFully(file, bytes.data(), bytes.size());
}
