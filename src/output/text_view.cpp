// What the text view shows: the project's texts as the scanner reads them,
// the vocabulary with scanned forms and keys, the configuration's entries and
// the known font encodings.
//
// The window's HTML view lays out every element it is given, at some 75
// bytes of memory per character of the page: the scanned text and the
// vocabulary are shown as far as their page holds m_textViewPageLimit
// characters (markup included: each symbol brings its font elements, so a
// page with codes and values holds fewer symbols), in whole lines, and no
// further is read. A note above them says so, naming the last line number
// shown; the list of texts names every text all the same, up to
// m_textViewListLimit of them, and counts the others on its last line.

#include "app/encodings.h"
#include "app/myframe_core.h"
#include "output/escapers.h"
#include "output/references.h"
#include "output/view_excerpt.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

// Some 150 MB and two seconds of layout in every display mode (about 75
// bytes and a microsecond a character of the page): some 1,000 lines of the
// King James Bible as text only, 430 with codes, 270 with codes and values.
const long kTextViewPageLimit = 2000000;

namespace {

void AppendReferenceValues(wxString& html, const wxString& packed)
{
    wxArrayString symbols, values;
    unpacknewreferences(packed, symbols, values);
    for (const wxString& value : values)
        html << value << " ";
}

// The note above a page that does not show all: a line of its own (the
// view's paragraph goes on after its end tag).
wxString CutNote(const wxString& text)
{
    return "<p><i>" + text + "</i><br/></p>\n";
}

// The line number a display line shows: the value of its reference L as
// the page shows it, without the blanks that pad it.
wxString ShownLineNumber(const wxString& packed)
{
    static const wchar_t lead[] = L"<r><s>L</s><v>";
    const wchar_t* at = std::wcsstr(packed.wc_str(), lead);
    const wchar_t* end = at ? std::wcsstr(at, L"</v>") : nullptr;
    if (!end)
        return wxString();
    at += std::size(lead) - 1;
    for (;;) {
        if (*at == L' ')
            ++at;
        else if (std::wcsncmp(at, L"&nbsp;", 6) == 0)
            at += 6;
        else
            break;
    }
    while (end > at && end[-1] == L' ')
        --end;
    return end > at ? wxString(at, static_cast<size_t>(end - at)) : wxString();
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
    const size_t limit = static_cast<size_t>(std::max(m_textViewPageLimit, 0L));
    const size_t listLimit = static_cast<size_t>(std::max(m_textViewListLimit, 0L));
    size_t listed = 0, unlisted = 0;
    auto listText = [&](size_t item) {
        if (listed == listLimit) {
            ++unlisted;
            return;
        }
        const wxString entry = item < m_project.urllist.size() ? m_project.urllist[item] : wxString();
        text << wxString::Format("%3d: %s\n", static_cast<int>(item) + 1, entry);
        ++listed;
    };
    // Where the layout shows line numbers, the note names the last one
    // shown. An empty line shows the number of the line after it: the
    // display lines last added that show one number (`run`) go with the
    // line the page ends before when it shows that number too, so that the
    // last number shown is that of a line shown whole.
    const bool numbered = layout.Find('L') != wxNOT_FOUND;
    wxString runNumber, numberBefore;
    size_t runStart = 0;
    long runLines = 0;
    // A display line is added to the page once it has ended and fits.
    wxString line, lineNumber;
    long lines = 0;
    bool cut = false;
    int cutItem = 0;
    long pos = m_ringStart;
    AppendReferenceValues(line, RingReference(pos));
    if (numbered)
        lineNumber = ShownLineNumber(RingReference(pos));
    bool complete = true;
    while (RingType(pos) != CODE_FINAL_EOF) {
        const long type = RingType(pos);
        line << textTag << StringToXML(RingText(pos)) << "</font>";
        if (mode >= 1)
            line << "<font face=\"Courier New\" color=\"red\">" << StringToXML(Code2SYMB(type)) << "</font>";
        if (mode >= 2)
            line << wxString::Format("<font face=\"Courier New\" color=\"green\">%ld</font>", RingValue(pos));
        const bool ends = type == CODE_ACTUAL_EOL || type == CODE_ACTUAL_EOF;
        if (ends)
            line << "<br/>\n";
        if (html.length() + line.length() > limit) {
            // The text goes on past the page: it ends with the last whole
            // line, or with the first line's beginning when that alone is
            // longer than the page.
            cut = true;
            cutItem = RingFileIndex(pos);
            break;
        }
        if (type == CODE_ACTUAL_EOF && RingFileIndex(pos) >= 0)
            listText(static_cast<size_t>(RingFileIndex(pos)));
        if (ends) {
            if (lines == 0 || lineNumber != runNumber) {
                numberBefore = runNumber;
                runNumber = lineNumber;
                runStart = html.length();
                runLines = 0;
            }
            html << line;
            ++lines;
            ++runLines;
            line.clear();
            AppendReferenceValues(line, RingReference(pos));
            if (numbered)
                lineNumber = ShownLineNumber(RingReference(pos));
        }
        ConsumeSymbol(pos);
        if (YieldAndCheckStop()) {
            complete = false;
            break;
        }
    }
    if (cut && numbered && lines > 0 && lineNumber == runNumber) {
        html.Truncate(runStart);
        lines -= runLines;
        runNumber = numberBefore;
    }
    if (!cut || lines == 0)
        html << line;
    html << "</font>";
    if (cut) {
        // The texts the page does not reach are listed as the project names
        // them, without being read.
        size_t item = static_cast<size_t>(std::max(cutItem, 0));
        for (; item < m_project.urllist.size() && listed < listLimit; ++item)
            listText(item);
        if (item < m_project.urllist.size())
            unlisted += m_project.urllist.size() - item;
        wxString note;
        if (numbered && lines > 0)
            note = wxString::Format(_("The view shows the text up to line %s; the rest is not shown."), runNumber);
        else if (numbered)
            note = wxString::Format(_("The view shows the beginning of line %s; the rest is not shown."), lineNumber);
        else if (lines > 0)
            note = _("The view shows the first") + wxString::Format(" %ld ", lines) +
                   _("lines of the text; the rest is not shown.");
        else
            note = _("The view shows the beginning of the first line of the text; the rest is not shown.");
        html.Prepend(CutNote(note));
    }
    if (unlisted > 0)
        text << wxString::Format(wxPLURAL("... and %zu more text\n", "... and %zu more texts\n", unlisted), unlisted);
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
    const size_t limit = static_cast<size_t>(std::max(m_textViewPageLimit, 0L));
    wxString form, key, line;
    long type = 0;
    long shown = 0;
    for (const wxString& word : m_project.vocabWords) {
        m_kpm.KPMstringin(word);
        codetype = 0;
        m_symbolType = 0;
        kivGetWord(form, type, key, false);
        line.clear();
        line << StringToXML(word) << "(" << StringToXML(form) << ") : ";
        for (size_t k = 0; k < key.length(); k += 5)
            line << key.Mid(k, 5) << " ";
        line << "<br/>\n";
        if (shown > 0 && html.length() + line.length() > limit)
            break;
        html << line;
        ++shown;
    }
    const long total = static_cast<long>(m_project.vocabWords.size());
    if (shown < total)
        html.Prepend(CutNote(_("The view shows the first") + wxString::Format(" %ld ", shown) + _("of") +
                             wxString::Format(" %ld ", total) + _("words; the rest is not shown.")));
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
