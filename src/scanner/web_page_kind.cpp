// What a fetched web page is: a text or not, and the encoding it declares.

#include "scanner/web_page_kind.h"

#include "app/encodings.h"
#include "scanner/html_tags.h"
#include "scanner/html_text.h"

#include <algorithm>

namespace {

// How far into a page a browser looks for its meta declaration.
constexpr size_t kMetaPrescanBytes = 1024;

}  // namespace

bool IsTextMediaType(const wxString& contentType)
{
    const wxString type = contentType.BeforeFirst(';').Strip(wxString::both).Lower();
    return type.empty() || type.StartsWith("text/") || type == "application/xhtml+xml";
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
