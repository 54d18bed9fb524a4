#pragma once
// What a fetched web page is, as a browser tells it: whether it is a text at
// all, and the encoding it declares (the server's media type first, then a
// meta element near the page's start, or an XML document's declaration).
// The items of a project read a page in it, and so does the URL spider's
// start page, whose links it reads.

#include <wx/string.h>

#include <string>

// How a fetched body is read, as a browser's sniffing decides it.
enum class WebBodyReading {
    NoText,  // an image, a sound, a film, a font, a PDF, an archive, an office document, binary bytes
    Html,    // a page: its tags and attributes are no words
    Xml,     // XML (a TEI file, a feed, XHTML sent as XML): read as XML (MarkupKind::Xml)
    Plain,   // text as it stands (plain text, JSON, a script, a body of another type whose bytes are text)
};

// How the body of a response of the server's media type `contentType`
// ("text/html; charset=utf-8", in any letter case) is read. An HTML page
// (text/html) and a response without a type (as over ftp) read as a page;
// XML (application/xml, text/xml, any "+xml", XHTML's application/xhtml+xml
// too, as a browser reads it) as XML;
// every other text/*, JSON (application/json, any "+json") and JavaScript as
// plain text. An image, a sound, a film, a font, a PDF, an archive or an
// office document is no text. Any other type (application/octet-stream, or
// one the program does not know) reads as plain text when the first 512
// bytes of `body` hold no binary byte (HoldsBinaryBytes), else is no text;
// so is a body sent without a type or as text/plain that holds one (unless
// the server declares it UTF-16), and one without a type that begins with a
// PDF's signature "%PDF-".
WebBodyReading ReadingOfWebBody(const wxString& contentType, const std::string& body);

// Whether a media type names XML: application/xml, text/xml, or any type
// with the suffix "+xml" (application/tei+xml, application/atom+xml ...).
bool IsXmlMediaType(const wxString& contentType);

// Whether the first 512 bytes of a body hold a byte that no text holds:
// 0x00-0x08, 0x0B, 0x0E-0x1A or 0x1C-0x1F, as HTML's sniffing defines one.
// A body that starts with a byte-order mark (UTF-8, UTF-16) holds none.
bool HoldsBinaryBytes(const std::string& body);

// The character set a page declares in a meta element (its "charset", or the
// charset of an http-equiv "Content-Type" content) within its first 1,024
// bytes, read as ASCII; the first such element counts. Empty when none does.
wxString MetaCharsetOfPage(const std::string& body);

// The encoding an XML document's declaration ("<?xml version="1.0"
// encoding="ISO-8859-1"?>" at its very start) names; empty when it has
// none.
wxString XmlDeclarationEncoding(const std::string& body);

// The encoding of a page as the short name of the encoding table, with its
// label read as browsers read labels (EncodingNameOfWebLabel: "latin1" is
// windows-1252, "x-sjis" is Shift_JIS): the character set the server names
// in its media type `contentType`, else the one the page declares
// (`pageCharset`); `fallback` when neither names an encoding browsers know.
// A page that declares UTF-16 itself is taken to be UTF-8 (its bytes were
// read as ASCII to find the name), and one that declares x-user-defined
// itself windows-1252. kUnreadPageEncoding for a page that is not to be
// read.
wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback);

// Both in one: the encoding a fetched page (its media type and bytes)
// declares; `fallback` when it declares none browsers know. An XML type
// declares its encoding in its XML declaration, a page in a meta element,
// else in an XML declaration (as older XHTML sent as text/html does).
wxString DeclaredPageEncoding(const wxString& contentType, const std::string& body, const wxString& fallback);

// The name the encoding of a fetched page is declared by: the character set
// of its media type when browsers know that name, else the page's own
// declaration (its meta element or XML declaration, as
// DeclaredPageEncoding reads them); empty when neither declares one.
wxString DeclaredCharset(const wxString& contentType, const std::string& body);

// Whether a page begins with the byte-order mark of UTF-8 or UTF-16, which
// decides its encoding before any declaration.
bool BeginsWithByteOrderMark(const std::string& body);

// The encoding of a fetched page that declares none, as in a browser:
// UTF-8 for an XML type and where the bytes are UTF-8, else windows-1252.
// (A byte-order mark decides before either.)
wxString UndeclaredPageEncoding(const wxString& contentType, const std::string& body);

// The encoding a fetched page is read in, as a browser reads it: `chosen`
// when the user chose one (any but the default), else the one the response
// declares, else UTF-8 or windows-1252. kUnreadPageEncoding for a page
// browsers show no text of, unless it begins with a byte-order mark.
wxString PageReadingEncoding(const wxString& contentType, const std::string& body, const wxString& chosen);
