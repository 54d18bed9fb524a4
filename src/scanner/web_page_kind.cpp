// What a fetched web page is: how it is read (or not), and the encoding it
// declares.

#include "scanner/web_page_kind.h"

#include "app/encodings.h"
#include "scanner/html_tags.h"
#include "scanner/html_text.h"

#include <algorithm>

namespace {

// How far into a page a browser looks for its meta declaration.
constexpr size_t kMetaPrescanBytes = 1024;

}  // namespace

namespace {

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
    return type.empty() || type == "text/html" || type == "application/xhtml+xml";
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
    if (body.starts_with("\xEF\xBB\xBF") || body.starts_with("\xFE\xFF") || body.starts_with("\xFF\xFE"))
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

wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback)
{
    const wxString served = EncodingNameOfCharsetName(CharsetOfMediaType(contentType));
    if (!served.empty())
        return served;
    // A page that names UTF-16 or UTF-32 in its own text cannot be in it (its
    // bytes were read as ASCII to find the name): as in a browser, it is UTF-8.
    const wxString declared = EncodingNameOfCharsetName(pageCharset);
    if (declared.StartsWith("UTF16") || declared.StartsWith("UTF32"))
        return "UTF8";
    return declared.empty() ? fallback : declared;
}

wxString DeclaredPageEncoding(const wxString& contentType, const std::string& body, const wxString& fallback)
{
    return DeclaredPageEncoding(contentType, MetaCharsetOfPage(body), fallback);
}
