// Line references: the packed reference string of the current line, built
// in the order of the reference layout, and the line test of the filters.

#include "app/myframe_core.h"
#include "output/escapers.h"
#include "scanner/kpm.h"

#include <wx/filename.h>

namespace {

void AppendItem(wxString& out, wxUniChar symbol, const wxString& escapedValue)
{
    out << "<r><s>" << symbol << "</s><v>" << escapedValue << "</v></r>";
}

wxString Number6(long n)
{
    return StringToXMLwithNBSP(wxString::Format("%6ld", n));
}

}  // namespace

wxString MyFrameCore::ResolveLocation(const wxString& entry) const
{
    wxString path;
    if (!LocalPathOf(entry, path))
        return entry;
    if (!m_projectDirectory.empty() && !path.StartsWith("/"))
        return m_projectDirectory + wxFileName::GetPathSeparator() + path;
    return path;
}

bool MyFrameCore::LocalPathOf(const wxString& entry, wxString& path)
{
    if (IsWebAddress(entry))
        return false;
    path = entry.Lower().StartsWith("file:") ? FileUriToPath(entry) : entry;
    return true;
}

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

void MyFrameCore::MakeReference(long lineNumber, const wxString& suffix, wxString& packedReference,
                                bool& passes, long absoluteLine, int fileIndex)
{
    ++m_referenceSerial;
    const wxString lineValue = wxString::Format(m_lineNumberFormat, lineNumber) + suffix;
    m_referenceValues['L'] = lineValue;
    absoluteLine += 1;
    wxString out;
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
            bool valid = fileIndex >= 0 && static_cast<size_t>(fileIndex) < m_project.urllist.size();
            AppendItem(out, symbol, valid ? StringToXMLwithNBSP(m_project.urllist[fileIndex]) : wxString());
            break;
        }
        case '@': AppendItem(out, symbol, StringToXMLwithNBSP(FileNameValue(fileIndex))); break;
        case 'L': AppendItem(out, symbol, StringToXMLwithNBSP(lineValue)); break;
        default: {
            if (symbol.GetValue() >= 256)
                break;
            const wxString& value = m_referenceValues[symbol.GetValue()];
            if (!value.empty())
                AppendItem(out, symbol, StringToXMLwithNBSP(value));
        }
        }
    }
    packedReference = out;
    passes = FilterLineTest();
    for (const wxString& bad : TakeInvalidFilterExpressions())
        m_host->Message(wxString::Format(_("The reference filter \"%s\" is not a valid regular expression; it matches nothing."), bad));
}

void ConcordanceState::lengthofnewreferences(const wxString& packed, int& valueLength, int& itemCount)
{
    valueLength = 0;
    itemCount = 0;
    size_t start = 0;
    for (;;) {
        size_t end = packed.find("</v>", start);
        if (end == wxString::npos)
            return;
        if (end > start + 14)
            valueLength += static_cast<int>(XMLToTextString(packed.substr(start + 14, end - start - 14)).length());
        ++itemCount;
        start = end + 8;
    }
}

void MyFrameCore::BuildLineNumberFormat()
{
    m_lineNumberFormat = wxString::Format(m_optLeadingZero ? "%%0%ldld" : "%%%ldld",
                                          static_cast<long>(m_project.refMaxLength['L']));
}

void MyFrameCore::ResetReferenceValues()
{
    for (wxString& value : m_referenceValues)
        value = " ";
}
