#pragma once
// Members of the main window owned by the application shell: the display
// zoom, the text font settings, the code-page table, the keypad target and
// the texts kept for View > Log and the result views' Copy.

#include <wx/string.h>

struct ShellState {
    // Zoom step 0..5 and its factor, 1.2 to the power of the step.
    int m_zoomStep = 0;
    float m_zoomFactor = 1.0f;
    static float ZoomFactorFor(int step);
    // Sets the step (held to 0..5) and the factor together.
    void SetZoomStep(int step);

    // The main window's text font: face, encoding (a wxFontEncoding value)
    // and the character-set name written into saved letter-frequency pages.
    wxString m_textFontFaceName = "Courier New";
    int m_textFontEncoding = 1;  // ISO8859_1
    wxString m_textEncodingName = "iso8859-1";

    // Encoding name for each Windows/RTF character-set number.
    wxString m_charsetEncodingNames[256];
    void FillCodePageTable();

    // Which field the on-screen keypad types into: 0 none yet, 1 the key
    // text, 2 the first word, 3 the second word, 4 the reference codes; and
    // the insertion point remembered for each of the four.
    int m_keypadTarget = 0;
    int m_keyTextInsertionPoint = 0;
    int m_word1InsertionPoint = 0;
    int m_word2InsertionPoint = 0;
    int m_referenceCodesInsertionPoint = 0;

    // Text of the last clicked result cell (offered by the views' Copy).
    wxString m_clickedCellText;
    // Text shown by View > Log.
    wxString m_logText;
    long m_logLineCount = 0;
};
