// The main window's project file operations: saving (plain and zipped) and
// the window-free part of loading. A load reads into a staging record and
// census and changes nothing of the current project unless it succeeds.

#include "app/myframe_core.h"
#include "files/output_file.h"
#include "projectdialogs/project_dialog_logic.h"
#include "project/project_file.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/platinfo.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <set>

namespace {

// Appends one letter group to the list, joining the two maps by symbol. The frequency map decides
// what is listed: a symbol without a rank gets rank 0, and one that has only a rank is left out.
void AddGroup(std::vector<CensusEntry>& out, const SymbolHashMap& freqs, const SymbolHashMap& ranks, int group)
{
    for (const auto& [symbol, frequency] : freqs) {
        const auto rank = ranks.find(symbol);
        out.push_back({symbol, group, rank == ranks.end() ? 0 : rank->second, static_cast<int>(frequency)});
    }
}

// An entry name not used yet in the archive (compared without regard to
// letter case, so the archive unpacks on any file system): "a.txt", then
// "a-2.txt", "a-3.txt" ...
wxString UniqueEntryName(const wxString& wanted, std::set<wxString>& used)
{
    const wxFileName name(wanted);
    wxString candidate = wanted;
    // Each numbered candidate is tested as well, so a name already taken by an earlier suffix is
    // passed over. With "a.txt" and "a-2.txt" used, "A.txt" becomes "A-3.txt".
    for (int n = 2; used.count(candidate.Lower()); ++n) {
        candidate = name.GetName() + wxString::Format("-%d", n);
        if (name.HasExt())
            candidate += "." + name.GetExt();
    }
    used.insert(candidate.Lower());
    return candidate;
}

}  // namespace

// A valid m_projectSaveTime fixes the moment; otherwise each call reads the clock again, so two
// calls within one save can differ slightly.
wxDateTime MyFrameCore::ProjectSaveTime() const
{
    return m_projectSaveTime.IsValid() ? m_projectSaveTime : wxDateTime::Now();
}

// The final sort sets the order, so neither the order of the three calls nor that of the maps
// reaches the file.
std::vector<CensusEntry> MyFrameCore::CensusForFile() const
{
    std::vector<CensusEntry> census;
    AddGroup(census, freqhashmapCLet, rankhashmapCLet, kCensusCapital);
    AddGroup(census, freqhashmapSLet, rankhashmapSLet, kCensusSmall);
    AddGroup(census, freqhashmapOth, rankhashmapOth, kCensusOther);
    SortCensusForFile(census);
    return census;
}

// Shared by the plain and the zipped save. The record is not const because WriteProjectFile may
// fill in its line-number width of 'L', so saving can change the record.
void MyFrameCore::Data2XMLstream(project& record, wxTextOutputStream* stream, int fontForm)
{
    ProjectFileWriteInfo info;
    info.when = ProjectSaveTime();
    info.os = m_projectSaveOs.empty() ? wxGetOsDescription() : m_projectSaveOs;
    info.fontForm = fontForm;
    if (!m_host->DescribeFont(record.font, info.font)) {
        info.font.face = record.facename;
        info.font.points = m_app.m_defaultPointSize;
    }
    if (fontForm == 1) {
        info.nativePlatform = wxPlatformInfo::Get().GetOperatingSystemIdName();
        info.nativeInfo = m_host->NativeFontInfo(record.font);
    }
    WriteProjectFile(*stream, record, CensusForFile(), info);
}

bool MyFrameCore::Data2XML(project& record, const wxString& path, int fontForm)
{
    OutputFile file(path);
    // The streams live only in this block, so both are gone before Commit. Commit is called
    // whether or not the file opened, and its result alone decides the message and the return
    // value.
    if (file.IsOpen()) {
        OutputFileStream stream(file);
        wxTextOutputStream text(stream, wxEOL_DOS, wxConvUTF8);
        Data2XMLstream(record, &text, fontForm);
    }
    const bool written = file.Commit();
    if (!written)
        m_host->Message(wxString::Format(_("The project could not be saved as %s"), path) + "\n" +
                        file.FailureReason());
    return written;
}

// Writes the project as the first entry, then the text files it lists. A web address or an
// unreadable text is logged and skipped without failing the save; only trouble with the archive
// itself returns false. The caller still has to close the archive.
bool MyFrameCore::Data2XMLZipped(project& record, const wxString& zipPath, wxZipOutputStream& archive, int fontForm)
{
    const wxDateTime now = ProjectSaveTime();
    std::set<wxString> used;
    // The project takes its name first, so a listed text cannot displace it: saving to "My.zip"
    // stores "My.kiv", and a text called "my.kiv" becomes "my-2.kiv".
    if (!archive.PutNextEntry(UniqueEntryName(wxFileName(zipPath).GetName() + ".kiv", used), now))
        return false;
    {
        // The text stream ends with this block, before the next entry starts, so nothing it writes
        // can land in a text file's entry.
        wxTextOutputStream text(archive, wxEOL_DOS, wxConvUTF8);
        Data2XMLstream(record, &text, fontForm);
    }
    for (const wxString& item : record.urllist) {
        wxString path;
        if (!LocalPathOf(item, path)) {
            wxLogMessage(_("%s is a web address: it is not put into the zipped project."), item);
            continue;
        }
        // LocalPathOf served only to tell local files from web addresses; the path opened is the
        // one ResolveLocation gives.
        path = ResolveLocation(item);
        // Opened before the entry is created, so an unreadable file leaves no empty entry and uses
        // up no name.
        wxFFileInputStream in(path);
        if (!in.IsOk()) {
            wxLogWarning(_("%s cannot be read: it is not put into the zipped project."), path);
            continue;
        }
        if (!archive.PutNextEntry(UniqueEntryName(wxFileName(path).GetFullName(), used), now))
            return false;
        archive.Write(in);
        if (!archive.IsOk())
            return false;
    }
    return archive.CloseEntry() && archive.IsOk();
}

bool MyFrameCore::Data2XMLZipFile(project& record, const wxString& zipPath, int fontForm)
{
    OutputFile file(zipPath);
    bool written = false;
    if (file.IsOpen()) {
        // The archive writes its directory when closed: it is gone before
        // its file is committed or discarded.
        OutputFileStream stream(file);
        wxZipOutputStream archive(stream, -1, wxConvUTF8);
        written = Data2XMLZipped(record, zipPath, archive, fontForm);
        // Close stands first in the condition so that it runs even when writing an entry failed;
        // written && archive.Close() would skip it.
        written = archive.Close() && written && stream.IsOk();
    }
    // An incomplete archive never reaches Commit.
    written = written && file.Commit();
    if (!written)
        m_host->Message(wxString::Format(_("The project could not be saved as %s"), zipPath) + "\n" +
                        file.FailureReason());
    return written;
}

ProjectFileReadContext MyFrameCore::ProjectReadContext()
{
    ProjectFileReadContext context;
    context.host = m_host;
    // The main window's text font and encoding stand in for a missing one.
    context.defaultEncoding = m_textFontEncoding;
    context.defaultFont.face = m_textFontFaceName;
    context.defaultFont.points = m_app.m_defaultPointSize;
    context.defaultFont.family = FontSpec::FamilyTeletype;
    context.defaultFont.encoding = m_textFontEncoding;
    // The function captures the host pointer and not this, so a copy of the context depends only
    // on the host staying alive.
    CoreHost* host = m_host;
    context.makeNativeFont = [host](const wxString& info) { return host->MakeNativeFont(info); };
    return context;
}

bool MyFrameCore::ReadProjectStaged(const wxString& path, ProjectFileContents& staged)
{
    // Whatever ClearProjectRecord leaves alone keeps the current project's value. After a failed
    // read the staged record may be partly filled and must not be committed; staged.failure holds
    // the reason.
    staged.record = m_project;
    ClearProjectRecord(staged.record);
    if (ReadProjectFile(path, ProjectReadContext(), staged))
        return true;
    wxLogWarning("%s: %s", path, staged.failure);
    return false;
}

void MyFrameCore::CommitCensus(const std::vector<CensusEntry>& census)
{
    // Entries are assigned by symbol, so without clearing first the previous project's symbols
    // would stay among the new ones. A symbol repeated within a group keeps its last values.
    ClearSymbolCensus();
    for (const CensusEntry& e : census) {
        if (e.group == kCensusCapital) {
            freqhashmapCLet[e.symbol] = e.frequency;
            rankhashmapCLet[e.symbol] = e.rank;
        } else if (e.group == kCensusSmall) {
            freqhashmapSLet[e.symbol] = e.frequency;
            rankhashmapSLet[e.symbol] = e.rank;
        } else {
            freqhashmapOth[e.symbol] = e.frequency;
            rankhashmapOth[e.symbol] = e.rank;
            // Only this group fills symbolCounts. The first character is the index, so "!" sets
            // element 33; an empty symbol counts as code 0, and codes past the end of the table
            // are skipped.
            const unsigned long code = e.symbol.empty() ? 0 : e.symbol[0].GetValue();
            if (code < symbolCounts.size())
                symbolCounts[code] = e.frequency;
        }
    }
    // Taken from the map sizes, so a repeated symbol counts once.
    CLetCount = static_cast<long>(freqhashmapCLet.size());
    SLetCount = static_cast<long>(freqhashmapSLet.size());
}

// Must be given only contents that were read successfully, since it replaces the current record
// without checking. Without a "symbols" element CommitCensus is not run.
void MyFrameCore::CommitProject(ProjectFileContents& staged, const wxString& path)
{
    ReplaceProject(staged.record);
    if (staged.hasCensus)
        CommitCensus(staged.census);
    // Made absolute so that the stored path and directory still hold if the working directory
    // changes later.
    wxFileName name(path);
    name.MakeAbsolute();
    m_projectPath = name.GetFullPath();
    m_projectDirectory = name.GetPath(wxPATH_GET_VOLUME);
}

// The quiet load: a failure is logged but no box is shown, and neither Create_code_tablesKPM nor
// LigatureConvert is run, unlike in LoadProjectFile.
bool MyFrameCore::GetKiv5XmlDocument(const wxString& path)
{
    ProjectFileContents staged;
    if (!ReadProjectStaged(path, staged))
        return false;
    CommitProject(staged, path);
    return true;
}

bool MyFrameCore::LoadProjectFile(const wxString& path)
{
    ProjectFileContents staged;
    bool ok = ReadProjectStaged(path, staged);
    // Run on the staged record before the commit, because this is the last step that can refuse
    // the file; up to here the current record is unchanged.
    if (ok && !Create_code_tablesKPM(staged.record)) {
        // The compiler has shown why; the current project's program stays.
        ok = false;
    }
    if (!ok) {
        // The reader's reason ("line 3: elements nested too deeply") is in
        // the box, not only in the log.
        wxString told = path + " " + _("was NOT read correctly");
        // The reason is empty when the read succeeded and the code tables failed, so the box then
        // has only the general sentence.
        if (!staged.failure.empty())
            told += "\n" + wxFileName(path).GetFullName() + ": " + staged.failure;
        m_host->Message(told);
        return false;
    }
    CommitProject(staged, path);
    LigatureConvert();
    return true;
}

wxString MyFrameCore::ProjectSummaryText() const
{
    return ProjectSummary(m_project, false, _("word vocabulary"));
}

// Letters come out in code order, whatever order they were put in use: 'L' and 'A' give "AL".
wxString MyFrameCore::ReferenceLettersInUse() const
{
    wxString letters;
    for (int c = 0; c < 256; ++c)
        if (m_project.refInUse[c] > 0)
            letters << wxUniChar(c);
    return letters;
}

wxString MyFrameCore::KeyWordsSummaryText(bool truncated) const
{
    const wxArrayString& words = m_project.requiredWords;
    if (words.empty())
        return _("No words selected");
    // The count covers the whole list though at most three words follow, each with a comma after
    // it, the last included: five words give "5 words: a,b,c,". With `truncated` the number is
    // shown as a lower bound, ">5".
    wxString text = wxString::Format(truncated ? _(">%d words: ") : _("%d words: "), static_cast<int>(words.size()));
    for (size_t i = 0; i < words.size() && i < 3; ++i)
        text += words[i] + ",";
    return text;
}
