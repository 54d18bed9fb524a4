// The Statistics page: the profile and project texts with their titles, and
// the letter and non-letter grids of the census.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/statistics_writers.h"
#include "vocabulary/statistics.h"

#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// The `line` texts of one section of a statistics document, each ended by a
// line end: what the section's text file holds.
wxString SectionLines(const wxXmlDocument* doc, const wxString& section)
{
    wxString text;
    for (const wxXmlNode* part = doc->GetRoot()->GetChildren(); part; part = part->GetNext()) {
        if (part->GetType() != wxXML_ELEMENT_NODE || part->GetName() != section)
            continue;
        for (const wxXmlNode* line = part->GetChildren(); line; line = line->GetNext())
            if (line->GetType() == wxXML_ELEMENT_NODE && line->GetName() == "line")
                text << line->GetNodeContent() << "\n";
    }
    return text;
}

wxFont Scaled(const wxFont& font, float factor)
{
    wxFont scaled = font;
    scaled.SetPointSize(std::max(1, static_cast<int>(static_cast<float>(font.GetPointSize()) * factor)));
    return scaled;
}

// A row one line of text high in the taller of the two fonts, with a little room.
int OneLineRow(const wxWindow* window, const wxFont& letters, const wxFont& numbers)
{
    int height = 0;
    for (const wxFont* font : {&letters, &numbers}) {
        int w = 0, h = 0;
        window->GetTextExtent("Mgy", &w, &h, nullptr, nullptr, font);
        height = std::max(height, h);
    }
    return height + 6;
}

void SetCell(wxGrid* grid, int row, int col, const wxString& text, const wxFont& font)
{
    grid->SetCellValue(row, col, text);
    grid->SetCellFont(row, col, font);
}

// A long text shown from its start: the column heads in sight, whatever
// the toolkit did with the caret when the text was replaced.
void ShowFromStart(wxTextCtrl* text, const wxString& value)
{
    text->ChangeValue(value);
    text->SetInsertionPoint(0);
    text->ShowPosition(0);
}

// The letters beside their frequencies: never smaller than the numbers,
// whatever size the project's font was stored with.
wxFont LetterFont(const wxFont& projectFont, const wxFont& numberFont)
{
    wxFont font = projectFont;
    if (font.GetPointSize() < numberFont.GetPointSize())
        font.SetPointSize(numberFont.GetPointSize());
    return font;
}

// The summary over the grid, from its start. Its box has the width of the
// grid's half of the page: a run never widens the page for it.
void ShowInfoText(wxTextCtrl* info, const wxString& text)
{
    info->ChangeValue(text);
    info->ShowPosition(0);
}

long At(const std::vector<long>& v, size_t i)
{
    return i < v.size() ? v[i] : 0;
}

}  // namespace

void MyFrame::DoStatisticsView()
{
    const wxXmlNode* root = m_statisticsDoc ? m_statisticsDoc->GetRoot() : nullptr;
    if (!root || !root->GetChildren())
        return;  // no words: the page keeps what it shows

    m_projectStatisticsText->SetFont(*m_fixedFont);
    m_wordProfileText->SetFont(*m_fixedFont);
    wxFont textFont = m_wordProfileText->GetFont();
    textFont.SetPointSize(std::max(1, static_cast<int>(ProjectFont()->GetPointSize() * m_zoomFactor)));

    m_wordProfileLabel->SetLabel(StatisticsTitle(m_statisticsDoc, "profile"));
    m_wordProfileText->SetFont(textFont);
    ShowFromStart(m_wordProfileText, SectionLines(m_statisticsDoc, "profile"));

    m_projectStatisticsLabel->SetLabel(StatisticsTitle(m_statisticsDoc, "project"));
    m_projectStatisticsText->SetFont(textFont);
    ShowFromStart(m_projectStatisticsText, SectionLines(m_statisticsDoc, "project"));

    DoStatisticsLetterGridLoad();
}

void MyFrame::DoStatisticsLetterGridLoad()
{
    const LetterFrequencies l = LetterFrequencyTables();
    wxGridUpdateLocker lockLetters(m_letterGrid);
    wxGridUpdateLocker lockOthers(m_nonLetterGrid);
    const wxFont numberFont = Scaled(*m_fixedFont, m_zoomFactor);
    const wxFont letterFont = LetterFont(Scaled(*ProjectFont(), m_zoomFactor), numberFont);
    const int rowHeight = OneLineRow(m_letterGrid, letterFont, numberFont);
    for (wxGrid* grid : {m_letterGrid, m_nonLetterGrid}) {
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        grid->SetLabelFont(Scaled(m_defaultFont, m_zoomFactor));
        grid->SetDefaultRowSize(rowHeight, false);
        grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    }

    const int rows = static_cast<int>(l.capitalEntries.size());
    m_letterGrid->AppendRows(rows);
    long letters = 0;
    for (int r = 0; r < rows; ++r) {
        const long capital = At(l.capitalFreqs, r + 1), small = At(l.smallFreqs, r + 1);
        letters += capital + small;
        SetCell(m_letterGrid, r, 0, l.capitalEntries[r], letterFont);
        SetCell(m_letterGrid, r, 1, wxString::Format("%ld", capital), numberFont);
        SetCell(m_letterGrid, r, 2, r < int(l.smallEntries.size()) ? l.smallEntries[r] : wxString(), letterFont);
        SetCell(m_letterGrid, r, 3, wxString::Format("%ld", small), numberFont);
    }
    m_letterGrid->AdjustScrollbars();

    const int others = static_cast<int>(l.otherTexts.size());
    long symbols = 0;
    if (others > 0) {
        m_nonLetterGrid->AppendRows(others);
        for (int k = 0; k < others; ++k) {
            symbols += At(l.otherFreqs, k);
            SetCell(m_nonLetterGrid, k, 0, l.otherTexts[k], letterFont);
            SetCell(m_nonLetterGrid, k, 1, wxString::Format("%ld", At(l.otherFreqs, k)), numberFont);
        }
        m_nonLetterGrid->AdjustScrollbars();
        m_letterGrid->AutoSizeColumns(false);
        m_nonLetterGrid->AutoSizeColumns(false);
    }
    ShowInfoText(m_letterInfoText, wxString::Format("%ld", letters) + " " + _("letters") + ", " +
                                       wxString::Format("%ld", symbols) + " " + _("other symbols"));
}
