// The web page reader on any text, read as HTML and as XML, and the URL
// spider's reader of the links of the same page: the bytes read as UTF-8 (as
// Latin-1 where they are not), as a fetched page is decoded before it is
// read. Before that, what the raw bytes tell of the page: how it is read and
// the encoding it declares in a meta element or an XML declaration.

#include "fuzz_support.h"
#include "projectdialogs/link_parser.h"
#include "scanner/html_text.h"
#include "scanner/web_page_kind.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string body(bytes, size);
    for (const char* type : {"application/octet-stream", "application/xml", "text/html"}) {
        ReadingOfWebBody(type, body);
        DeclaredPageEncoding(type, body, "UTF8");
        UndeclaredPageEncoding(type, body);
    }
    wxString page = wxString::FromUTF8(bytes, size);
    if (page.empty() && size > 0)
        page = wxString(bytes, wxConvISO8859_1, size);
    HtmlToText(page);
    HtmlToText(
        page, [] { return true; }, MarkupKind::Xml);
    DecodeHtmlEntities(page, HtmlContext::Attribute);
    LinkParser(page).GetLinks();
    return 0;
}
