// What the text view shows: the project's texts as the scanner reads them,
// the vocabulary with scanned forms and keys, the configuration's entries and
// the known font encodings.

#include "app/encodings.h"
#include "app/myframe_core.h"
#include "output/escapers.h"
#include "output/references.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>

namespace {

void AppendReferenceValues(wxString& html, const wxString& packed)
{
    wxArrayString symbols, values;
    unpacknewreferences(packed, symbols, values);
    for (const wxString& value : values)
        html << value << " ";
}

}  // namespace

bool MyFrameCore::fillviewtextOLD(wxString& html, wxString& text, int mode, const wxString& layout)
{
    html.clear();
    text.clear();
    if (m_project.urllist.empty())
        return false;
    m_referenceCodes = layout;
    ReadingNotesScope notes(m_kpm);
    if (!BeginSymbolScan()) {
        EndSymbolScan();
        return false;
    }
    m_host->BeginBusy();
    html << wxString::Format("<font face=\"%s\">", StringToXMLwithSpace(m_app.m_options.defaultReferencesFacename));
    for (wxUniChar c : layout)
        html << "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" << StringToXML(wxString(c)) << "&nbsp;";
    html << "<br/>\n";
    const wxString textTag = wxString::Format("<font face=\"%s\">", StringToXMLwithSpace(m_textFontFaceName));
    long pos = m_ringStart;
    AppendReferenceValues(html, RingReference(pos));
    bool complete = true;
    while (RingType(pos) != CODE_FINAL_EOF) {
        const long type = RingType(pos);
        html << textTag << StringToXML(RingText(pos)) << "</font>";
        if (mode >= 1)
            html << "<font face=\"Courier New\" color=\"red\">" << StringToXML(Code2SYMB(type)) << "</font>";
        if (mode >= 2)
            html << wxString::Format("<font face=\"Courier New\" color=\"green\">%ld</font>", RingValue(pos));
        if (type == CODE_ACTUAL_EOL) {
            html << "<br/>\n";
            AppendReferenceValues(html, RingReference(pos));
        } else if (type == CODE_ACTUAL_EOF) {
            const int item = RingFileIndex(pos);
            const wxString entry =
                item >= 0 && static_cast<size_t>(item) < m_project.urllist.size() ? m_project.urllist[item] : wxString();
            text << wxString::Format("%3d: %s\n", item + 1, entry);
            html << "<br/>\n";
            AppendReferenceValues(html, RingReference(pos));
        }
        ConsumeSymbol(pos);
        if (YieldAndCheckStop()) {
            complete = false;
            break;
        }
    }
    html << "</font>";
    EndSymbolScan();
    m_host->EndBusy();
    return complete;
}

wxString MyFrameCore::VocabularyViewHtml()
{
    wxString html;
    if (m_project.vocabWords.empty())
        return html;
    KPMload();
    m_inComment = false;
    wxString form, key;
    long type = 0;
    for (const wxString& word : m_project.vocabWords) {
        m_kpm.KPMstringin(word);
        codetype = 0;
        m_symbolType = 0;
        kivGetWord(form, type, key, false);
        html << StringToXML(word) << "(" << StringToXML(form) << ") : ";
        for (size_t k = 0; k < key.length(); k += 5)
            html << key.Mid(k, 5) << " ";
        html << "<br/>\n";
    }
    return html;
}

wxString MyFrameCore::FontEncodingsText() const
{
    wxString lines;
    int count = 0;
    for (int i = 0; i < kEncodingCount && static_cast<size_t>(i) < m_app.m_encodingDescriptions.size(); ++i) {
        const wxString& description = m_app.m_encodingDescriptions[i];
        const wxString lower = description.Lower();
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        lines << sarrayenc[i] << "\t" << description << "\n";
        ++count;
    }
    return wxString::Format(_("%d Font encodings found\n"), count) + lines;
}

wxString MyFrameCore::ConfigViewText(const wxArrayString& names)
{
    wxString text = wxString::Format(_("%d Config entries found\n"), static_cast<int>(names.size()));
    for (const wxString& name : names)
        text << name << "\n";
    return text;
}
