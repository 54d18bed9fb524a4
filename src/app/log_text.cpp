/*
 * Keeps a line-bounded log in one string and makes display copies with overlong lines shortened.
 */
#include "app/log_text.h"

#include <algorithm>

void AppendLogText(wxString& log, long& lineCount, const wxString& message, long maxLines)
{
    wxString text = message;
    text.Replace("\r\n", "\n");
    // Runs after the pair replacement, or each "\r\n" would count as two lines.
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
    // With maxLines 100 and a one-line message making 101, kept is 75 and 26 lines go.
    size_t cut = 0;
    // lineCount must match the newlines in log, so that each find succeeds.
    for (; lineCount > kept; --lineCount)
        cut = log.find('\n', cut) + 1;
    log.erase(0, cut);
}

wxString WithLongLinesCut(const wxString& text, size_t longest)
{
    wxString shown;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        if (end - start > longest)
            shown << text.substr(start, longest) << wxString::FromUTF8("\u2026");
        else
            shown << text.substr(start, end - start);
        if (end < text.length())
            shown << '\n';
        // Passes the newline, or the text's end, which stops the loop.
        start = end + 1;
    }
    return shown;
}
