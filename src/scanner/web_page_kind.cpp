// What a fetched web page is: how it is read (or not), and the encoding it
// declares.

#include "scanner/web_page_kind.h"

#include "scanner/html_tags.h"
#include "scanner/html_text.h"
#include "scanner/text_decoder.h"
#include "scanner/web_encoding_labels.h"

#include <algorithm>

namespace {

// How far into a page a browser looks for its meta or XML declaration.
constexpr size_t kMetaPrescanBytes = 1024;

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of "= 'value'" (or with double quotes, space around the "=")
// at text[i]; empty when there is none.
wxString QuotedValueAfterEquals(const std::string& text, size_t i)
{
    const auto skipSpace = [&] {
        while (i < text.size() && IsXmlSpace(text[i]))
            ++i;
    };
    skipSpace();
    if (i >= text.size() || text[i] != '=')
        return wxString();
    ++i;
    skipSpace();
    if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
        return wxString();
    const size_t close = text.find(text[i], i + 1);
    return close == std::string::npos ? wxString() : wxString::FromUTF8(text.substr(i + 1, close - i - 1));
}

// How far into a body a browser looks for binary bytes.
constexpr size_t kSniffBytes = 512;

// The media type without its parameters, in small letters.
wxString Essence(const wxString& contentType)
{
    return contentType.BeforeFirst(';').Strip(wxString::both).Lower();
}

// Types that hold no text to read: images, sounds, films, fonts, PDF,
// archives and office documents (their names say so; any other type is
// judged by its bytes).
bool IsNoTextType(const wxString& type)
{
    static const char* const kPrefixes[] = {"image/",
                                            "audio/",
                                            "video/",
                                            "font/",
                                            "application/vnd.openxmlformats-officedocument.",
                                            "application/vnd.oasis.opendocument.",
                                            "application/vnd.ms-"};
    static const char* const kTypes[] = {
        "application/pdf",     "application/zip",   "application/x-zip-compressed", "application/gzip",
        "application/x-gzip",  "application/x-tar", "application/x-gtar",           "application/x-bzip2",
        "application/x-bzip",  "application/x-xz",  "application/x-7z-compressed",  "application/x-rar-compressed",
        "application/vnd.rar", "application/zstd",  "application/x-compress",       "application/java-archive",
        "application/msword",  "application/rtf"};
    for (const char* prefix : kPrefixes)
        if (type.StartsWith(prefix))
            return true;
    for (const char* name : kTypes)
        if (type == name)
            return true;
    return type.EndsWith("+zip");
}

bool IsHtmlType(const wxString& type)
{
    return type.empty() || type == "text/html";
}

bool IsXmlType(const wxString& type)
{
    return type == "application/xml" || type == "text/xml" || type.EndsWith("+xml");
}

// JSON and JavaScript, which a browser shows as they stand.
bool IsScriptOrDataType(const wxString& type)
{
    static const char* const kTypes[] = {"application/json",         "application/javascript", "application/ecmascript",
                                         "application/x-javascript", "text/javascript",        "text/json"};
    for (const char* name : kTypes)
        if (type == name)
            return true;
    return type.EndsWith("+json");
}

}  // namespace

WebBodyReading ReadingOfWebBody(const wxString& contentType, const std::string& body)
{
    const wxString type = Essence(contentType);
    if (IsNoTextType(type))
        return WebBodyReading::NoText;
    // A body sent without a type, or as plain text, is often another kind
    // of file (an image, an archive): a browser sniffs it as it sniffs an
    // unknown type, and a body without a type for a PDF's signature too
    // (a PDF's first bytes are often all text). The zero bytes of UTF-16 the
    // server declares are text.
    if (type.empty() && body.starts_with("%PDF-"))
        return WebBodyReading::NoText;
    if ((type.empty() || type == "text/plain") && HoldsBinaryBytes(body) &&
        !EncodingNameOfWebLabel(CharsetOfMediaType(contentType)).StartsWith("UTF16"))
        return WebBodyReading::NoText;
    if (IsHtmlType(type))
        return WebBodyReading::Html;
    if (IsXmlType(type))
        return WebBodyReading::Xml;
    if (type.StartsWith("text/") || IsScriptOrDataType(type))
        return WebBodyReading::Plain;
    return HoldsBinaryBytes(body) ? WebBodyReading::NoText : WebBodyReading::Plain;
}

bool IsXmlMediaType(const wxString& contentType)
{
    return IsXmlType(Essence(contentType));
}

bool HoldsBinaryBytes(const std::string& body)
{
    if (BeginsWithByteOrderMark(body))
        return false;
    const size_t n = std::min(body.size(), kSniffBytes);
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(body[i]);
        if (b <= 0x08 || b == 0x0B || (b >= 0x0E && b <= 0x1A) || (b >= 0x1C && b <= 0x1F))
            return true;
    }
    return false;
}

wxString MetaCharsetOfPage(const std::string& body)
{
    const size_t n = std::min(body.size(), kMetaPrescanBytes);
    wxString start;
    start.reserve(n);
    for (size_t i = 0; i < n; ++i)
        start += wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(body[i])));
    for (size_t i = FindHtmlMarkup(start, 0); i < start.length(); i = FindHtmlMarkup(start, i)) {
        const HtmlTag tag = ReadHtmlTag(start, i);
        i = tag.resume;
        // A tag cut off by the limit declares nothing.
        if (tag.end > start.length() || start[tag.end - 1] != '>')
            break;
        const wxString charset = MetaCharset(start, tag);
        if (!charset.empty())
            return charset;
    }
    return wxString();
}

wxString XmlDeclarationEncoding(const std::string& body)
{
    const size_t start = body.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // UTF-8's byte-order mark
    const std::string head = body.substr(start, kMetaPrescanBytes);
    const size_t end = head.find("?>");
    if (!head.starts_with("<?xml") || end == std::string::npos || !IsXmlSpace(head[5]))
        return wxString();
    const std::string declaration = head.substr(5, end - 5);
    for (size_t at = declaration.find("encoding"); at != std::string::npos; at = declaration.find("encoding", at + 1)) {
        const wxString value = QuotedValueAfterEquals(declaration, at + 8);
        if (!value.empty())
            return value;
    }
    return wxString();
}

wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback)
{
    const wxString served = EncodingNameOfWebLabel(CharsetOfMediaType(contentType));
    if (!served.empty())
        return served;
    const wxString declared = EncodingNameOfWebLabel(pageCharset);
    // A page that names UTF-16 in its own text cannot be in it (its bytes
    // were read as ASCII to find the name): as in a browser, it is UTF-8.
    // Nor does a page make itself x-user-defined.
    if (declared.StartsWith("UTF16"))
        return "UTF8";
    if (declared == "X_USER_DEFINED")
        return "CP1252";
    return declared.empty() ? fallback : declared;
}

namespace {

// The encoding a page declares in its own text: an XML document in its XML
// declaration; a page in a meta element, else (as older XHTML sent as a
// page does) in an XML declaration. Any other text in a meta element.
wxString OwnCharset(const wxString& contentType, const std::string& body)
{
    if (IsXmlMediaType(contentType))
        return XmlDeclarationEncoding(body);
    const wxString meta = MetaCharsetOfPage(body);
    if (!IsHtmlType(Essence(contentType)) || !EncodingNameOfWebLabel(meta).empty())
        return meta;
    const wxString xml = XmlDeclarationEncoding(body);
    return EncodingNameOfWebLabel(xml).empty() ? meta : xml;
}

}  // namespace

wxString DeclaredPageEncoding(const wxString& contentType, const std::string& body, const wxString& fallback)
{
    return DeclaredPageEncoding(contentType, OwnCharset(contentType, body), fallback);
}

wxString DeclaredCharset(const wxString& contentType, const std::string& body)
{
    const wxString served = CharsetOfMediaType(contentType);
    return EncodingNameOfWebLabel(served).empty() ? OwnCharset(contentType, body) : served;
}

bool BeginsWithByteOrderMark(const std::string& body)
{
    return body.starts_with("\xEF\xBB\xBF") || body.starts_with("\xFE\xFF") || body.starts_with("\xFF\xFE");
}

wxString UndeclaredPageEncoding(const wxString& contentType, const std::string& body)
{
    return IsXmlMediaType(contentType) || TextDecoder::IsValidUtf8(body) ? "UTF8" : "CP1252";
}

wxString PageReadingEncoding(const wxString& contentType, const std::string& body, const wxString& chosen)
{
    if (!TextDecoder::IsDefaultName(chosen))
        return chosen;
    const wxString declared = DeclaredPageEncoding(contentType, body, wxString());
    if (declared.empty())
        return UndeclaredPageEncoding(contentType, body);
    // A byte-order mark decides before any declaration, as in a browser.
    return declared == kUnreadPageEncoding && BeginsWithByteOrderMark(body) ? wxString("UTF8") : declared;
}
