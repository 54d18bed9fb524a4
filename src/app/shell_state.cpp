/*
 * Keeps the zoom factor matched to its step and fills the table from character-set numbers to
 * encoding names.
 */
#include "app/shell_state.h"

#include <algorithm>
#include <cmath>

float ShellState::ZoomFactorFor(int step)
{
    return static_cast<float>(std::pow(1.2, step));
}

void ShellState::SetZoomStep(int step)
{
    // Step 9 is held to 5, giving a factor of about 2.49.
    m_zoomStep = std::clamp(step, 0, 5);
    m_zoomFactor = ZoomFactorFor(m_zoomStep);
}

void ShellState::FillCodePageTable()
{
    // Every slot gets a fallback first, so numbers not listed below still have a name.
    for (wxString& name : m_charsetEncodingNames)
        name = "ISO8859_1";
    static const struct {
        int number;
        const char* name;
    } pages[] = {{0, "CP1252"},   {136, "CP950"},  {161, "CP1253"}, {162, "CP1254"},
                 {177, "CP1255"}, {178, "CP1256"}, {186, "CP1257"}, {204, "CP1251"},
                 {222, "CP874"},  {238, "CP1250"}, {255, "CP437"}};
    for (const auto& page : pages)
        m_charsetEncodingNames[page.number] = page.name;
}
