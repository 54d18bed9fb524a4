#include "app/log_text.h"

void AppendLogText(wxString& log, long& lineCount, const wxString& message, long maxLines)
{
    wxString text = message;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (text.empty() || text.Last() != '\n')
        text += "\n";
    for (wxUniChar c : text)
        if (c == '\n')
            ++lineCount;
    log += text;
    if (lineCount <= maxLines)
        return;
    // Drop the oldest lines in one step.
    size_t cut = 0;
    for (; lineCount > maxLines; --lineCount)
        cut = log.find('\n', cut) + 1;
    log.erase(0, cut);
}
