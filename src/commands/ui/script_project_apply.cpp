// The apply step of a project a script describes (`new`, and `open` of a
// text file): the description becomes the current project, its alphabet is
// compiled, its vocabulary built, and its file written. An existing project
// file of that name is kept as NAME.kiv.bak first.

#include "app/ui/myframe.h"
#include "commands/script_new.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

namespace {

// Keeps the file about to be replaced; an earlier backup stays as it is.
void BackUpProjectFile(const wxString& path)
{
    const wxString backup = path + ".bak";
    if (wxFileName::FileExists(path) && !wxFileName::FileExists(backup))
        wxCopyFile(path, backup, false);
}

wxFont* ScriptFont(const ScriptProjectSpec& spec, wxFontEncoding encoding)
{
    wxFont font(wxFontInfo(spec.pointSize)
                    .Family(wxFONTFAMILY_TELETYPE)
                    .FaceName(spec.faceName)
                    .Encoding(encoding)
                    .Bold(spec.bold)
                    .Italic(spec.italic)
                    .Underlined(spec.underline)
                    .Strikethrough(spec.strikethrough));
    if (!font.IsOk())
        font = wxFont(wxFontInfo(spec.pointSize).Family(wxFONTFAMILY_TELETYPE));
    font.SetFractionalPointSize(spec.pointSize);
    // The font list owns its fonts for the program's life, as the project
    // record expects of its font.
    return wxTheFontList->FindOrCreateFont(font.GetFractionalPointSize(), font.GetFamily(), font.GetStyle(),
                                           font.GetWeight(), font.GetUnderlined(), font.GetFaceName(),
                                           font.GetEncoding());
}

}  // namespace

bool MyFrame::ApplyScriptProject(const ScriptProjectSpec& spec)
{
    wxBusyCursor busy;
    const wxDateTime now = m_projectSaveTime.IsValid() ? m_projectSaveTime : wxDateTime::Now();
    project p;
    p.title = spec.title;
    p.date = now.Format("%d/%m/%Y");
    p.time = now.FormatISOTime();
    p.os = m_projectSaveOs.empty() ? wxGetOsDescription() : m_projectSaveOs;
    p.urllist = spec.items;
    p.enc = spec.encodings;
    p.urlcount = static_cast<long>(spec.items.size());
    const auto encoding = spec.useTextFont ? static_cast<wxFontEncoding>(m_textFontEncoding)
                                           : static_cast<wxFontEncoding>(hint2fontencoding(spec.hint));
    p.font = spec.useTextFont ? m_textFont : ScriptFont(spec, encoding);
    if (!spec.useTextFont)
        m_textFont = p.font;
    p.fontEncoding = encoding;
    p.facename = p.font->GetFaceName();
    p.charset = m_app.GetCharsetNumber(encoding);
    p.buildvocabcheck = spec.buildVocabulary;
    p.capitaloption = spec.mergeCase;
    p.map = "0123456";
    p.alphabet = spec.alphabet;
    p.capital = spec.capital;
    p.smaller = spec.smaller;
    p.codings = spec.codings;
    p.hint = spec.hint;
    p.notes = spec.notes;
    p.referoption = spec.referencesOff;
    p.begin = spec.begin;
    p.end = spec.end;
    p.commentsOn = spec.commentsOn;
    p.rmcontext = spec.commentsOn ? "1" : "";
    p.begincomment = spec.beginComment;
    p.endcomment = spec.endComment;
    p.eol = spec.eol;
    p.join = spec.join;
    p.endhyphen = spec.endhyphen;
    for (size_t i = 0; i < spec.symbols.size(); ++i) {
        const wxString& symbol = spec.symbols[i];
        if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'Z')
            continue;
        const int letter = static_cast<int>(symbol[0].GetValue());
        p.refMaxLength[letter] = 0;
        p.refValue[letter] = i < spec.values.size() ? spec.values[i] : wxString();
        p.refMeaning[letter] = i < spec.meanings.size() ? spec.meanings[i] : wxString();
    }
    if (!Create_code_tablesKPM(p))
        return false;  // the compiler has told the user
    m_project = std::move(p);
    LigatureConvert();
    if (m_project.buildvocabcheck)
        GetVocabulary(m_project);
    for (int c = 'A'; c <= 'Z'; ++c)
        if (!m_project.refValue[c].empty())
            m_project.refInUse[c] = 1;

    BackUpProjectFile(spec.projectFile);
    m_projectPath = Data2XML(m_project, spec.projectFile, 0) ? spec.projectFile : wxString();
    m_projectDirectory = wxFileName(spec.projectFile).GetPath();
    SetStatusText(m_projectPath, 1);
    SetStatusText(m_project.title, 2);
    SetStatusText(ProjectSummaryText(), 3);
    ShowKeyWordsSummary(KeyWordsSummaryText(m_vocabularyTruncated));
    ShowReferenceCodes(ReferenceLettersInUse());
    Setfont1();
    return true;
}

// Without the project dialog the described project is applied as it stands.
bool MyFrame::ShowScriptProject(const ScriptProjectSpec& spec)
{
    return ApplyScriptProject(spec);
}
