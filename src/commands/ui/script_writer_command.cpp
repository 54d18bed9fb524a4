// The project as a script: the window side describes the project's font for
// the window-free writer.

#include "app/ui/myframe.h"
#include "commands/script_writer.h"

bool MyFrame::Data2XMLscript(project& p, wxString path, bool /*flag*/, int /*number*/)
{
    ScriptWriterFont font;
    if (p.font && p.font->IsOk()) {
        font.face = p.font->GetFaceName();
        font.pointSize = p.font->GetPointSize();
        font.bold = p.font->GetWeight() >= wxFONTWEIGHT_BOLD;
        font.italic = p.font->GetStyle() == wxFONTSTYLE_ITALIC;
        font.strikethrough = p.font->GetStrikethrough();
        font.underline = p.font->GetUnderlined();
    }
    return WriteProjectScript(path, p, font);
}
