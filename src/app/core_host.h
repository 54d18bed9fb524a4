#pragma once
// CoreHost: everything the window-free core asks of the window side.
//
// The main window implements it; tests pass a recording host. Every operation
// has a harmless default so a host only overrides what it can do.

#include "app/font_spec.h"

#include <wx/string.h>

class wxFont;

// The printer's page setup: the paper size of the print data's paper as it
// stands upright, the page setup's margins, and the orientation (1 portrait,
// 2 landscape).
struct PageSetupMM {
    int orientation = 1;
    double paperWidth = 210.0;
    double paperHeight = 297.0;
    int marginLeft = 25, marginTop = 25, marginRight = 25, marginBottom = 25;
};

class CoreHost {
public:
    virtual ~CoreHost() = default;

    // Let the event loop run. The window side throttles this, so callers may
    // yield per line or per word; afterwards the core tests m_stopRequested.
    virtual void Yield() {}

    virtual void BeginBusy() {}
    virtual void EndBusy() {}

    // Status bar field (0..3) and the progress texts of the running analysis.
    virtual void SetStatusText(const wxString& /*text*/, int /*field*/) {}
    virtual void SetProgressText(const wxString& /*text*/) {}
    virtual void SetProgressRange(int /*range*/) {}
    virtual void SetProgressValue(int /*value*/) {}
    virtual void HideProgress() {}
    // The result or status label of the page whose analysis runs (for
    // example the Collocations page's status text).
    virtual void SetResultText(const wxString& /*text*/) {}
    // The collocations document just made is shown on its page.
    virtual void ShowCollocations() {}

    // A modal box with the caption "Message" and an OK button.
    virtual void Message(const wxString& /*text*/) {}
    // The same box for a message that names only part of what `logText`
    // names whole: that goes to the log (View > Log) in its place.
    virtual void MessageWithLog(const wxString& text, const wxString& /*logText*/) { Message(text); }
    // A yes/no question; true for yes.
    virtual bool AskYesNo(const wxString& /*question*/) { return false; }

    // Width in pixels of a text drawn in a font. The default assumes a
    // fixed-width font of 0.6 em, enough for column layouts without a window.
    virtual int TextWidth(const wxString& text, const FontSpec& font)
    {
        return static_cast<int>(text.length() * font.points * 6 / 10);
    }

    // The printer's paper size in millimetres (A4 when nothing is known).
    virtual void PaperSizeMM(int& width, int& height)
    {
        width = 210;
        height = 297;
    }

    // The whole page setup (what Print Setup edits). The default takes the
    // paper from PaperSizeMM, portrait, with margins of 25 mm.
    virtual void PageSetup(PageSetupMM& page)
    {
        int width = 0, height = 0;
        PaperSizeMM(width, height);
        page = PageSetupMM();
        page.paperWidth = width;
        page.paperHeight = height;
    }

    // Fonts: a toolkit font made from a description (owned by the window
    // side, alive until the program ends), or the description of one.
    virtual wxFont* MakeFont(const FontSpec& /*spec*/) { return nullptr; }
    virtual bool DescribeFont(const wxFont* /*font*/, FontSpec& /*spec*/) { return false; }
    // A font from the toolkit's native font description (null when it
    // cannot be made), and the native description of a font.
    virtual wxFont* MakeNativeFont(const wxString& /*info*/) { return nullptr; }
    virtual wxString NativeFontInfo(const wxFont* /*font*/) { return wxString(); }

    // The current project's texts on the main window: the keyword summary
    // of the top bar and the reference letters of the Reference Codes field.
    virtual void ShowKeyWordsSummary(const wxString& /*text*/) {}
    virtual void ShowReferenceCodes(const wxString& /*letters*/) {}
};
