// Line references: the packed reference string of the current line, built
// in the order of the reference layout, and the line test of the filters.

#include "app/myframe_core.h"
#include "output/escapers.h"
#include "project/project_limits.h"
#include "scanner/kpm.h"

#include <wx/filename.h>

#include <algorithm>

namespace {

// The value goes in as it stands, so it must be escaped already. The 14 characters written before
// it and the 8 that close it are the distances lengthofnewreferences steps over; change the markup
// here and in AppendEscapedItem only together with that method.
void AppendItem(wxString& out, wxUniChar symbol, const wxString& escapedValue)
{
    out << wxS("<r><s>") << symbol << wxS("</s><v>") << escapedValue << wxS("</v></r>");
}

// Appends `value` as StringToXMLwithNBSP writes it: the characters of a line
// number (digits, the blanks of its width) directly, any other through it.
void AppendEscapedNbsp(wxString& out, const wxString& value)
{
    const wchar_t* text = value.wx_str();
    const size_t n = value.length();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c == L' ')
            out += wxS("&nbsp;");
        else if ((c >= L'0' && c <= L'9') || c == L'-')
            out += c;
        else
            out += StringToXMLwithNBSP(wxString(c));
    }
}

// Appends "<r><s>symbol</s><v>value, escaped</v></r>".
void AppendEscapedItem(wxString& out, wxUniChar symbol, const wxString& value)
{
    out += wxS("<r><s>");
    out += symbol;
    out += wxS("</s><v>");
    AppendEscapedNbsp(out, value);
    out += wxS("</v></r>");
}

// Pads with blanks to six characters; a longer number is written in full, not cut.
wxString Number6(long n)
{
    return StringToXMLwithNBSP(wxString::Format("%6ld", n));
}

// The usual line-number formats, "%ld" with an optional zero flag and width,
// are written without the printf machinery (once per line of every scan).
bool ParseLineNumberFormat(const wxString& format, bool& zero, int& width)
{
    // The shortest form accepted is "%ld". A format that is refused still works, since
    // AppendLineNumber then hands it to wxString::Format.
    const size_t n = format.length();
    if (n < 3 || format[0] != '%' || format[n - 2] != 'l' || format[n - 1] != 'd')
        return false;
    size_t i = 1;
    zero = false;
    // Leading zeros are the flag, not part of the width: "%06ld" gives zero = true and width 6,
    // "%12ld" gives zero = false and width 12.
    while (i < format.length() - 2 && format[i] == '0') {
        zero = true;
        ++i;
    }
    width = 0;
    for (; i < format.length() - 2; ++i) {
        // The width is tested before the next digit is added, which keeps the multiplication below
        // far from overflow however many digits the format has. Another flag, as in "%-5ld", also
        // ends here.
        if (format[i] < '0' || format[i] > '9' || width > 1000)
            return false;
        width = width * 10 + static_cast<int>(format[i].GetValue() - '0');
    }
    return true;
}

}  // namespace

void MyFrameCore::AppendLineNumber(wxString& out, long n)
{
    // The format is parsed again only when its text has changed, so for each further line this
    // costs one string comparison.
    if (m_lineNumberFormat != m_parsedLineNumberFormat) {
        m_parsedLineNumberFormat = m_lineNumberFormat;
        m_lineNumberFormatPlain = ParseLineNumberFormat(m_lineNumberFormat, m_lineNumberZero, m_lineNumberWidth);
    }
    if (!m_lineNumberFormatPlain) {
        out += wxString::Format(m_lineNumberFormat, n);
        return;
    }
    const bool zero = m_lineNumberZero;
    const int width = m_lineNumberWidth;
    wchar_t digits[32];
    int length = 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest long, whose
    // negation does not fit a long.
    unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits[length++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // The sign counts towards the width, as in printf. Blanks go before the sign and zeros after
    // it: -42 at width 6 becomes "   -42" or "-00042".
    const int total = length + (n < 0 ? 1 : 0);
    if (!zero)
        out.append(static_cast<size_t>(std::max(0, width - total)), ' ');
    if (n < 0)
        out += '-';
    if (zero)
        out.append(static_cast<size_t>(std::max(0, width - total)), '0');
    // The digits were collected from the lowest up, so they are written from the back.
    while (length > 0)
        out += digits[--length];
}

// Web addresses come back unchanged. A local path is put under the project directory unless it
// begins with "/" or no project directory is set.
wxString MyFrameCore::ResolveLocation(const wxString& entry) const
{
    wxString path;
    if (!LocalPathOf(entry, path))
        return entry;
    if (!m_projectDirectory.empty() && !path.StartsWith("/"))
        return m_projectDirectory + wxFileName::GetPathSeparator() + path;
    return path;
}

// One location for each entry, in the same order, so a file index into urllist also fits this
// list.
wxArrayString MyFrameCore::ResolvedLocations(const project& p) const
{
    wxArrayString locations;
    for (const wxString& entry : p.urllist)
        locations.Add(ResolveLocation(entry));
    return locations;
}

// False for a web address, with `path` left untouched. The "file:" prefix is recognised in either
// case; any other entry is taken as a path already.
bool MyFrameCore::LocalPathOf(const wxString& entry, wxString& path)
{
    if (IsWebAddress(entry))
        return false;
    path = entry.Lower().StartsWith("file:") ? FileUriToPath(entry) : entry;
    return true;
}

// The bare file name is given only when the resolved file exists at the time of the call;
// otherwise the entry itself is the value, and a web address is shown whole. An index outside the
// list gives an empty string.
wxString MyFrameCore::FileNameValue(int fileIndex) const
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_project.urllist.size())
        return wxString();
    const wxString& entry = m_project.urllist[fileIndex];
    if (!IsWebAddress(entry)) {
        const wxString resolved = ResolveLocation(entry);
        if (!resolved.empty() && wxFileName::FileExists(resolved))
            return wxFileName(resolved).GetFullName();
    }
    return entry;
}

// Numbers the line, writes one item for each layout symbol that has a value, then sets `passes`
// from the filter test. `absoluteLine` comes in counted from zero: with 41, a file offset of 30
// and file index 2, '=' shows 42, '#' shows 12 and '$' shows 44.
void MyFrameCore::MakeReference(long lineNumber, const wxString& suffix, wxString& packedReference,
                                bool& passes, long absoluteLine, int fileIndex)
{
    ++m_referenceSerial;
    // Built in kept strings: a reference is made for every line read.
    wxString& lineValue = m_referenceValues['L'];
    // The line value is stored even when the layout has no 'L', so it is current when
    // FilterLineTest runs below.
    lineValue.clear();
    AppendLineNumber(lineValue, lineNumber);
    lineValue += suffix;
    absoluteLine += 1;
    wxString& out = m_referenceScratch;
    out.clear();
    for (wxUniChar symbol : m_referenceLayout) {
        switch (symbol.GetValue()) {
        case '#': AppendItem(out, symbol, Number6(absoluteLine - m_fileLineOffset)); break;
        case '=': AppendItem(out, symbol, Number6(absoluteLine)); break;
        case ':': AppendItem(out, symbol, Number6(lineNumber)); break;
        case ';': AppendItem(out, symbol, Number6(absoluteLine)); break;
        case '$': AppendItem(out, symbol, Number6(absoluteLine + fileIndex)); break;
        case '/': AppendItem(out, symbol, Number6(m_markedLineNumber)); break;
        case '~':
            AppendItem(out, symbol, StringToXMLwithNBSP(wxString::Format("%3d", fileIndex + 1)));
            break;
        case '%': {
            // An index outside the list still yields an item, with an empty value, unlike the
            // symbols of the default case, which are left out when empty.
            bool valid = fileIndex >= 0 && static_cast<size_t>(fileIndex) < m_project.urllist.size();
            AppendItem(out, symbol, valid ? StringToXMLwithNBSP(m_project.urllist[fileIndex]) : wxString());
            break;
        }
        case '@': AppendItem(out, symbol, StringToXMLwithNBSP(FileNameValue(fileIndex))); break;
        case 'L': AppendEscapedItem(out, symbol, lineValue); break;
        default: {
            // The symbol's code is the index into the value table, so larger codes are dropped
            // before the lookup.
            if (symbol.GetValue() >= 256)
                break;
            const wxString& value = m_referenceValues[symbol.GetValue()];
            if (!value.empty())
                AppendItem(out, symbol, StringToXMLwithNBSP(value));
        }
        }
    }
    // Swapping hands the text over without copying; the caller's old buffer becomes the scratch
    // string, which the next call clears before use.
    packedReference.swap(out);
    passes = FilterLineTest();
    if (!m_filteredReferences)
        return;
    for (const wxString& bad : TakeInvalidFilterExpressions())
        m_host->Message(wxString::Format(_("The reference filter \"%s\" is not a valid regular expression; it matches nothing."), bad));
}

// Adds up the lengths of the unescaped values and counts the items. In "<r><s>L</s><v>12</v></r>"
// the value starts at 14 and "</v>" stands at 16, so the length is 2 and the next item starts at
// 24. An empty value adds nothing to the length but still counts as an item.
void ConcordanceState::lengthofnewreferences(const wxString& packed, int& valueLength, int& itemCount)
{
    valueLength = 0;
    itemCount = 0;
    size_t start = 0;
    for (;;) {
        size_t end = packed.find(wxS("</v>"), start);
        if (end == wxString::npos)
            return;
        if (end > start + 14) {
            // A value without references reads as it is written.
            const size_t from = start + 14;
            size_t i = from;
            while (i < end && packed.wx_str()[i] != L'&')
                ++i;
            valueLength += static_cast<int>(i == end ? end - from
                                                     : XMLToTextString(packed.substr(from, end - from)).length());
        }
        ++itemCount;
        start = end + 8;
    }
}

// With six digits the result is "%06ld" or "%6ld", both forms that ParseLineNumberFormat accepts,
// so AppendLineNumber can write the numbers itself.
void MyFrameCore::BuildLineNumberFormat()
{
    // Every line read is numbered: the width stays within a line number's
    // digits, whatever the project holds.
    m_lineNumberFormat =
        wxString::Format(m_optLeadingZero ? "%%0%ldld" : "%%%ldld", BoundedDigits(m_project.refMaxLength['L']));
}

// The reset value is a blank, not an empty string, so MakeReference still writes an item for a
// layout symbol that has not been given a value.
void MyFrameCore::ResetReferenceValues()
{
    for (wxString& value : m_referenceValues)
        value = " ";
}
