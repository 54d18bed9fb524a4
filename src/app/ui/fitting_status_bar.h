#pragma once
// The main window's status bar: its fields are never narrower than their
// texts, and its height follows its font.

#include <wx/statusbr.h>

#include <vector>

class FittingStatusBar : public wxStatusBar {
public:
    // `widths` as for SetStatusWidths: a field created with a width in pixels
    // keeps it as its least width; a variable field (a negative width) shares
    // the spare width with the other variable ones.
    FittingStatusBar(wxWindow* parent, wxWindowID id, long style, const std::vector<int>& widths);

    // Height and widths again, after a change of font.
    void FitToFont();

    // The widths to give the fields for the widths their texts need (0 for an
    // empty field): a fixed field takes the larger of its created width and
    // its text; the variable fields share the spare width in proportion to
    // their texts, so that each keeps its text while there is room for all.
    static std::vector<int> FieldWidths(const std::vector<int>& created, const std::vector<int>& needed);

protected:
    void DoUpdateStatusText(int field) override;

private:
    void FitFields();
    std::vector<int> m_createdWidths;
};
