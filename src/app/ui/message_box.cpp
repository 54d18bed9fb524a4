#include "app/ui/message_box.h"

#include "app/log_text.h"
#include "app/ui/display_area.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The toolkit's box wraps its text at about kRowChars characters a row; up
// to kMostRows rows it stays well inside a display 768 pixels high. It
// wraps only between words and grows as wide as its longest word: a line
// longer than kLongestLine, or a word (a path, say) longer than
// kLongestWord, goes to the program's box.
constexpr size_t kRowChars = 60;
constexpr size_t kMostRows = 20;
constexpr size_t kLongestLine = 120;
constexpr size_t kLongestWord = 50;

// The room kept free around the box for the window manager's frame and
// panels the work area may not count.
constexpr int kFrameRoom = 80;

}  // namespace

bool FitsToolkitMessageBox(const wxString& text)
{
    size_t rows = 0;
    size_t line = 0, word = 0;  // the lengths of the line and the word so far
    for (auto it = text.begin();; ++it) {
        if (it != text.end() && *it != '\n' && *it != ' ') {
            if (++word > kLongestWord)
                return false;
        } else {
            word = 0;
        }
        if (it == text.end() || *it == '\n') {
            if (line > kLongestLine)
                return false;
            rows += std::max<size_t>(1, (line + kRowChars - 1) / kRowChars);
            if (rows > kMostRows)
                return false;
            if (it == text.end())
                return true;
            line = 0;
        } else {
            ++line;
        }
    }
}

// The base finds the parent for a modal box itself (m_parent), once it exists.
LongMessageDialog::LongMessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, long style)
    : wxMessageDialogBase(parent, text, caption, style)
{
    Create(m_parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // A very long line shown cut (the message keeps it whole).
    const wxString shown = WithLongLinesCut(text);
    const wxArrayString lines = wxSplit(shown, '\n', '\0');
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new wxTextCtrl(this, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP);
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 10);
    sizer->Add(CreateStdDialogButtonSizer(style & (wxOK | wxCANCEL | wxYES_NO)), 0, wxEXPAND | wxALL, 10);
    SetSizer(sizer);
    // As wide as 80 characters where the display has room, as high as the
    // text (wrapped at that width) where it has room, else the display less
    // room for the window manager's frame: the field scrolls.
    const wxRect area = DisplayWorkArea(m_parent ? m_parent : this);
    const wxSize character = m_text->GetTextExtent("M");
    const int width = std::min(80 * character.x + 40, area.width - kFrameRoom / 2);
    const int perRow = std::max(1, (width - 40) / std::max(1, character.x));
    long rows = 0;
    for (const wxString& line : lines)
        rows += std::max<long>(1, (static_cast<long>(line.length()) + perRow - 1) / perRow);
    const wxSize buttons = sizer->GetItem(1)->CalcMin();
    const long wanted = rows * (character.y + 2) + buttons.y + 60;
    const int height = static_cast<int>(std::min<long>(std::max<long>(wanted, 200), area.height - kFrameRoom));
    SetSize(width, height);
    SetMinSize(wxSize(std::min(width, 300), std::min(height, 200)));
    PlaceInsideDisplay(this);
    GiveTheToolkitsAnswers(style);
}

// The answers of the toolkit's own box (GTK's message dialog): a click on a
// button ends the box with that button; Return gives the default button
// (Yes, No with wxNO_DEFAULT, OK, Cancel with wxCANCEL_DEFAULT); Escape and
// a close request give Cancel, whether or not the box has a Cancel button.
// The toolkit's dialog would end a Yes/No box without Cancel on Escape with
// Yes (its affirmative button), and would not end it on a click on No.
void LongMessageDialog::GiveTheToolkitsAnswers(long style)
{
    for (int id : {wxID_YES, wxID_NO, wxID_OK, wxID_CANCEL}) {
        const auto end = [this, id](wxCommandEvent& event) { EndWith(id, event); };
        Bind(wxEVT_BUTTON, end, id);
    }
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            EndWith(wxID_CANCEL, event);
        else
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { EndWith(wxID_CANCEL, event); });
    int answer = wxID_OK;
    if ((style & wxCANCEL) && (style & wxCANCEL_DEFAULT))
        answer = wxID_CANCEL;
    else if (style & wxYES_NO)
        answer = (style & wxNO_DEFAULT) ? wxID_NO : wxID_YES;
    if (auto* button = dynamic_cast<wxButton*>(FindWindow(answer))) {
        button->SetDefault();
        button->SetFocus();
    }
}

void LongMessageDialog::EndWith(int answer, wxEvent& event)
{
    if (IsModal())
        EndModal(answer);
    else
        event.Skip();  // not shown modally: the dialog's own handling
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (FitsToolkitMessageBox(text))
        return wxMessageBox(text, caption, style, parent);
    LongMessageDialog dialog(parent, text, caption, style);
    // As the toolkit's wxMessageBox maps its box's answer.
    switch (dialog.ShowModal()) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: return wxCANCEL;
    }
}
