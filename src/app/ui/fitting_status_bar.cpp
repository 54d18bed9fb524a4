/*
 * Refits the status bar's fields whenever a text is updated or the font changes.
 * DoUpdateStatusText and FitToFont both end in FitFields, which measures the texts and passes them
 * through FieldWidths. The created widths stay unchanged, so a field can shrink again after a long
 * text.
 */
#include "app/ui/fitting_status_bar.h"

#include <algorithm>

FittingStatusBar::FittingStatusBar(wxWindow* parent, wxWindowID id, long style, const std::vector<int>& widths)
    : wxStatusBar(parent, id, style), m_createdWidths(widths)
{
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
}

// Created widths 100, -1, -1 with needs 130, 200, 0 give 130, -200, -1.
std::vector<int> FittingStatusBar::FieldWidths(const std::vector<int>& created, const std::vector<int>& needed)
{
    std::vector<int> widths(created.size());
    for (size_t i = 0; i < created.size(); ++i) {
        const int text = i < needed.size() ? needed[i] : 0;
        // A negative width is a share of the spare width: the text's width
        // is its weight, and an empty field keeps a share of its own.
        widths[i] = created[i] >= 0 ? std::max(created[i], text) : -std::max(text, 1);
    }
    return widths;
}

void FittingStatusBar::FitFields()
{
    std::vector<int> needed(m_createdWidths.size(), 0);
    const int margin = 2 * GetBorderX() + GetTextExtent("MM").GetWidth();
    for (size_t i = 0; i < needed.size() && static_cast<int>(i) < GetFieldsCount(); ++i) {
        const wxString text = GetStatusText(static_cast<int>(i));
        if (!text.empty())
            needed[i] = GetTextExtent(text).GetWidth() + margin;
    }
    const std::vector<int> widths = FieldWidths(m_createdWidths, needed);
    SetStatusWidths(static_cast<int>(widths.size()), widths.data());
}

void FittingStatusBar::DoUpdateStatusText(int field)
{
    wxStatusBar::DoUpdateStatusText(field);
    // SetStatusWidths needs one width for each field, so nothing is fitted while the counts
    // differ.
    if (static_cast<size_t>(GetFieldsCount()) == m_createdWidths.size())
        FitFields();
}

void FittingStatusBar::FitToFont()
{
    // The best size is cached; without this the height would still be that of the old font.
    InvalidateBestSize();
    const int height = GetBestSize().GetHeight();
    if (GetSize().GetHeight() != height)
        SetSize(wxDefaultCoord, wxDefaultCoord, wxDefaultCoord, height, wxSIZE_USE_EXISTING);
    FitFields();
}
