// The keys file: the key table as pairs of lines, a header "group:mode" in
// English and the key text. The header is written before every key, so a
// reader taking the file strictly as pairs loses nothing.

#include "app/myframe_core.h"
#include "concordance/key_labels.h"
#include "files/output_file.h"
#include "scanner/text_file_lines.h"

#include <wx/intl.h>
#include <wx/log.h>

// Loads keys from a file and writes them back out. GetKeys reads the whole file, gathers parallel
// lists of groups, modes and texts, and hands them to AddKeys in one call, so an unreadable file
// adds nothing. ExportKeys writes the stored keys and then the typed one, unless TestKey answers
// true for it, and reports success only after the commit.
bool MyFrameCore::GetKeys(const wxString& path)
{
    wxArrayString lines;
    if (!ReadTextFileLines(path, lines)) {
        wxLogError(_("Cannot open file '%s'."), path);
        m_host->Message(wxString::Format(_("Cannot open file '%s'."), path));
        return false;
    }
    // These carry over from pair to pair: a header without a colon, or with an unknown name, keeps
    // the last value recognised.
    wxString group = "Keys", mode = "prefix";
    wxArrayString groups, modes, texts;
    // Five lines give two pairs; a last line without a partner is left out.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const wxString& header = lines[i];
        if (header.empty())
            break;
        const int colon = header.Find(':');
        if (colon != wxNOT_FOUND) {
            const wxString g = keylabels::GroupNamed(header.Left(colon));
            const wxString rest = header.Mid(colon + 1);
            const wxString m = keylabels::ModeNamed(rest.BeforeFirst(':'));
            if (!g.empty())
                group = g;
            if (!m.empty())
                mode = m;
        }
        groups.Add(group);
        modes.Add(mode);
        texts.Add(lines[i + 1]);
    }
    AddKeys(groups, modes, texts);
    return true;
}

bool MyFrameCore::ExportKeys(const wxString& path, const wxString& typedGroup, const wxString& typedMode,
                             const wxString& typedText)
{
    OutputFile file(path);
    for (size_t i = 0; i < m_keysText.size(); ++i)
        file << keylabels::EnglishGroup(m_keysGroup[i]) << ":"
             << keylabels::EnglishMode(m_keysMode[i]) << "\n"
             << m_keysText[i] << "\n";
    if (!typedText.empty() && !TestKey(typedGroup, typedMode, typedText))
        file << typedGroup << ":" << typedMode << "\n" << typedText << "\n";
    if (file.IsOpen() && file.Commit())
        return true;
    const wxString message = wxString::Format(_("Cannot write file '%s'."), path) + "\n" + file.FailureReason();
    // Passed as an argument because a percent sign in the path would otherwise be read as a
    // format.
    wxLogError("%s", message);
    m_host->Message(message);
    return false;
}
