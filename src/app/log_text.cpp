#include "app/log_text.h"

#include <algorithm>

void AppendLogText(wxString& log, long& lineCount, const wxString& message, long maxLines)
{
    wxString text = message;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (text.empty() || text.Last() != '\n')
        text += "\n";
    long messageLines = 0;
    for (wxUniChar c : text)
        if (c == '\n')
            ++messageLines;
    log += text;
    lineCount += messageLines;
    if (lineCount <= maxLines)
        return;
    // Dropped a quarter at a time, so that a full log is not moved for
    // every message added.
    const long kept = std::max(maxLines - maxLines / 4, messageLines);
    size_t cut = 0;
    for (; lineCount > kept; --lineCount)
        cut = log.find('\n', cut) + 1;
    log.erase(0, cut);
}
