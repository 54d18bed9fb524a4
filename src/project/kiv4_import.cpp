#include "project/kiv4_import.h"

#include "output/escapers.h"
#include "files/output_file.h"
#include "files/xml_load.h"
#include "scanner/text_decoder.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>
#include <wx/regex.h>

#include <string>

namespace {

// `line` without its leading white space.
wxString Trimmed(const wxString& line)
{
    size_t start = 0;
    while (start < line.length() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    return line.Mid(start);
}

// The text between "<tag>" and "</tag>" of a line that begins with "<tag>".
bool ElementText(const wxString& trimmed, const wxString& tag, wxString& text)
{
    const wxString open = "<" + tag + ">", close = "</" + tag + ">";
    if (!trimmed.StartsWith(open) || !trimmed.EndsWith(close) || trimmed.length() < open.length() + close.length())
        return false;
    text = trimmed.Mid(open.length(), trimmed.length() - open.length() - close.length());
    return true;
}

// The old program stored its texts in the single-byte code page of the
// project's charset: map every character up to U+00FF to the byte of the
// same value and decode the bytes in that encoding. A text with characters
// beyond one byte stays as it was.
wxString Recode(const wxString& text, const wxString& encoding)
{
    std::string bytes;
    for (wxUniChar c : text) {
        if (c.GetValue() > 0xFF)
            return text;
        bytes += static_cast<char>(c.GetValue());
    }
    wxString decoded;
    for (int32_t code : TextDecoder::DecodeAll(bytes, encoding))
        decoded << wxUniChar(static_cast<unsigned>(code));
    return decoded;
}

// The value of an element's content: a CDATA section as it stands, else
// with its references decoded.
wxString ContentValue(const wxString& content)
{
    if (content.StartsWith("<![CDATA[") && content.EndsWith("]]>"))
        return content.Mid(9, content.length() - 12);
    return XMLToTextString(content);
}

// Every "<tag>...</tag>" of the line with its content recoded and escaped.
wxString RecodeElements(const wxString& line, const wxString& tag, const wxString& encoding)
{
    const wxString open = "<" + tag + ">", close = "</" + tag + ">";
    wxString out;
    size_t pos = 0;
    for (;;) {
        const size_t begin = line.find(open, pos);
        const size_t end = begin == wxString::npos ? begin : line.find(close, begin + open.length());
        if (end == wxString::npos)
            break;
        const size_t from = begin + open.length();
        out << line.Mid(pos, from - pos) << StringToXML(Recode(ContentValue(line.Mid(from, end - from)), encoding));
        pos = end;
    }
    return out + line.Mid(pos);
}

wxString ReplaceFirst(const wxString& line, const wxString& what, const wxString& with, size_t& from)
{
    const size_t at = line.find(what, from);
    if (at == wxString::npos)
        return line;
    from = at + with.length();
    return line.Left(at) + with + line.Mid(at + what.length());
}

struct Letters {
    wxString encoding = "UTF8";
    wxString capital;  // decoded letters
    wxString smaller;
};

// The charset and the alphabet, read before any line is converted.
Letters ReadLetters(const wxArrayString& lines, const wxString (&charsetEncodings)[256])
{
    Letters letters;
    wxString rawCapital, rawSmaller, text;
    for (const wxString& line : lines) {
        const wxString trimmed = Trimmed(line);
        long n = -1;
        if (ElementText(trimmed, "charset", text) && XMLToTextString(text).ToLong(&n) && n >= 0 && n < 256)
            letters.encoding = charsetEncodings[n];
        else if (ElementText(trimmed, "capital", text))
            rawCapital = ContentValue(text);
        else if (ElementText(trimmed, "smaller", text))
            rawSmaller = ContentValue(text);
    }
    letters.capital = Recode(rawCapital, letters.encoding);
    letters.smaller = Recode(rawSmaller, letters.encoding);
    return letters;
}

// A census line "<d><a>code</a><b>frequency</b></d>" as a "g" entry.
wxString CensusLine(const wxString& code, const wxString& frequency, const Letters& letters)
{
    unsigned long value = 0;
    code.ToULong(&value);
    wxString symbol;
    if (value > 0 && value < 256)
        symbol = Recode(wxString(wxUniChar(static_cast<unsigned>(value))), letters.encoding);
    else if (value >= 256 && value <= 0x10FFFF)
        symbol = wxString(wxUniChar(static_cast<unsigned>(value)));
    int group = 0;
    long index = 0;
    int at = symbol.empty() ? wxNOT_FOUND : letters.smaller.Find(symbol);
    if (at != wxNOT_FOUND) {
        group = 1;
        index = at + 1;
    } else if (!symbol.empty() && (at = letters.capital.Find(symbol)) != wxNOT_FOUND) {
        group = 2;
        index = at + 1;
    }
    const wxString escaped = symbol.length() == 1 ? StringToXML(static_cast<int>(symbol[0].GetValue()))
                                                  : StringToXML(symbol);
    return "<g><s>" + escaped + wxString::Format("</s><h>%d</h><i>%ld</i><j>", group, index) + frequency +
           "</j></g>";
}

wxString ConvertLine(const wxString& original, const Letters& letters, const wxRegEx& census)
{
    wxString line = original;
    const wxString trimmed = Trimmed(line);
    wxString text;
    if (census.Matches(trimmed))
        return CensusLine(census.GetMatch(trimmed, 1), census.GetMatch(trimmed, 2), letters);
    if (ElementText(trimmed, "capital", text))
        return "<capital>" + StringToXML(letters.capital) + "</capital>";
    if (ElementText(trimmed, "smaller", text))
        return "<smaller>" + StringToXML(letters.smaller) + "</smaller>";
    if (trimmed.StartsWith("<?xml")) {
        static const wxRegEx declared("encoding=(\"[^\"]*\"|'[^']*')");
        declared.ReplaceFirst(&line, "encoding=\"UTF-8\"");  // the new file is UTF-8
        return line;
    }
    line.Replace("<!DOCTYPE kiv [", "<!DOCTYPE kiv5 [");
    line.Replace("<!ELEMENT kiv (", "<!ELEMENT kiv5 (");
    line.Replace("<!ATTLIST kiv ", "<!ATTLIST kiv5 ");
    line.Replace("<kiv producedby=\"kiv4.0\">", "<kiv5 producedby=\"kiv5.0\">");
    line.Replace("&#60;", "&lt;");
    line.Replace("&#62;", "&gt;");
    line.Replace("&#0;", "");
    line.Replace("</kiv>", "</kiv5>");
    line.Replace("filecount>", "urlcount>");
    line.Replace("filelist>", "urllist>");
    size_t from = 0;
    line = ReplaceFirst(line, "filepath>", "url enc=\"" + letters.encoding + "\">file:", from);
    if (from > 0)
        line = ReplaceFirst(line, "filepath>", "url>", from);
    line.Replace("<distribution>", "<symbols>");
    line.Replace("</distribution>", "</symbols>");
    for (const char* tag : {"title", "others", "w", "value", "meaning"})
        line = RecodeElements(line, tag, letters.encoding);
    return line;
}

}  // namespace

wxString Kiv4ImportTarget(const wxString& oldPath)
{
    wxFileName name(oldPath);
    name.MakeAbsolute();
    return name.GetPathWithSep() + name.GetName() + "5.kiv";
}

bool ConvertKiv4Lines(const wxArrayString& oldLines, const wxString (&charsetEncodings)[256],
                      wxArrayString& newLines, wxString& encoding)
{
    // Another document type, or a file of the current format even without
    // one, is not a previous-format project.
    for (const wxString& line : oldLines) {
        const wxString lower = Trimmed(line).Lower();
        if ((lower.StartsWith("<!doctype") && !lower.StartsWith("<!doctype kiv [")) || lower.StartsWith("<kiv5"))
            return false;
    }
    const Letters letters = ReadLetters(oldLines, charsetEncodings);
    const wxRegEx census("^<d><a>([0-9]+)</a><b>([0-9]+)</b></d>", wxRE_EXTENDED);
    newLines.clear();
    for (const wxString& line : oldLines)
        newLines.Add(ConvertLine(line, letters, census));
    encoding = letters.encoding;
    return true;
}

namespace {

// The old file's lines without their ends: a byte-order mark, else UTF-8,
// else one byte per character. `file` is the old file opened from `oldPath`.
bool ReadOldLines(wxFile& file, const wxString& oldPath, wxArrayString& lines, wxString& error)
{
    wxString content;
    if (!file.IsOpened() || !file.ReadAll(&content, wxConvAuto(wxFONTENCODING_ISO8859_1))) {
        error = wxString::Format(_("Cannot read %s"), oldPath);
        return false;
    }
    content.Replace("\r\n", "\n");
    lines = wxSplit(content, '\n', '\0');
    if (!lines.empty() && lines.Last().empty())
        lines.RemoveAt(lines.size() - 1);  // the end of the last line
    return true;
}

// The converted text must be a document whose root is the project element:
// anything else (random bytes, another kind of file) is not a project, and
// one nested deeper than a project file may be is refused as the reader
// refuses it.
bool IsConvertedProject(const wxString& oldPath, const wxArrayString& converted, wxString& error)
{
    std::string bytes;
    for (const wxString& line : converted) {
        bytes += line.utf8_string();
        bytes += '\n';
    }
    wxLogNull quiet;  // the parser's complaints are not for the user
    wxXmlDocument document;
    XmlLoadFailure failed;
    const XmlLoad loaded = LoadXmlDocument(bytes, kXmlFileMaxDepth, wxXMLDOC_NONE, document, failed);
    if (loaded == XmlLoad::TooDeep) {
        error = wxString::Format(_("%s, line %d: elements nested too deeply"), oldPath, failed.line);
        return false;
    }
    if (loaded == XmlLoad::Unsupported) {
        error = wxString::Format("%s, line %d: %s", oldPath, failed.line, failed.reason);
        return false;
    }
    if (loaded != XmlLoad::Loaded || !document.GetRoot() || document.GetRoot()->GetName() != "kiv5") {
        error = oldPath + "\n is not an KIV4 project file";
        return false;
    }
    return true;
}

// Reads the old file (`file`, opened from `oldPath`) and converts its lines
// into `converted`, and with `check` reads what they make as a project;
// false with the user's message, naming the file, in `error`.
bool ReadConverted(wxFile& file, const wxString& oldPath, const wxString (&charsetEncodings)[256], bool check,
                   wxArrayString& converted, wxString& encoding, wxString& error)
{
    const auto read = [&] {
        wxArrayString lines;
        if (!ReadOldLines(file, oldPath, lines, error))
            return false;
        if (!ConvertKiv4Lines(lines, charsetEncodings, converted, encoding)) {
            error = oldPath + "\n is not an KIV4 project file";
            return false;
        }
        return !check || IsConvertedProject(oldPath, converted, error);
    };
    return ReadWithinMemory(read, [&] {
        converted.Clear();
        error = wxString::Format("%s: %s", oldPath, FileTooLargeToRead());
        return false;
    });
}

}  // namespace

bool IsKiv4ProjectFile(const wxString& oldPath, const wxString (&charsetEncodings)[256], wxString& error)
{
    wxArrayString converted;
    wxString encoding;
    wxFile file(oldPath);
    return ReadConverted(file, oldPath, charsetEncodings, true, converted, encoding, error);
}

bool ConvertKiv4Project(const wxString& oldPath, const wxString& newPath, const wxString (&charsetEncodings)[256],
                        wxString& encoding, wxString& error, struct stat* written)
{
    wxFile file(oldPath);
    wxArrayString converted;
    if (!ReadConverted(file, oldPath, charsetEncodings, false, converted, encoding, error))
        return false;
    OutputFile out(newPath, false, NameKind::Chosen);  // "<old>5.kiv", the program's name
    // A private project's conversion stays private, as its copy would; it
    // is a new project of the user's, which they may save again.
    if (out.IsOpen() && !out.KeepAccessOfOriginal(file.fd())) {
        error = WithReason(wxString::Format(_("Cannot write %s"), newPath), wxSysErrorMsgStr(errno));
        return false;
    }
    for (const wxString& line : converted)
        out.Write(line + "\n");
    if (!out.IsOpen() || !out.Commit()) {
        error = WithReason(wxString::Format(_("Cannot write %s"), newPath), out.FailureReason());
        return false;
    }
    if (written)
        *written = *out.Written();
    return true;
}
