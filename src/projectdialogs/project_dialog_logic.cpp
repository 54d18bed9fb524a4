// The window-free rules of the project dialog.

#include "projectdialogs/project_dialog_logic.h"

#include "app/encodings.h"
#include "app/zip_members.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <string>

wxString BomEncoding(const unsigned char* b, size_t n)
{
    // The order matters: FF FE 00 00 also begins with the UTF16LE mark FF FE, so testing two bytes
    // first would never reach UTF32LE. Each test checks `n` before it looks at the bytes, so a
    // buffer shorter than a mark is never read past its end.
    if (n >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)
        return "UTF32BE";
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)
        return "UTF32LE";
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return "UTF16BE";
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return "UTF16LE";
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return "UTF8";
    return wxString();
}

wxString FileBomEncoding(const wxString& path)
{
    unsigned char bytes[20];
    wxFFile file;
    // The existence test comes first because wxFFile::Open logs an error for a missing file, and
    // here that just means no mark.
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return wxString();
    const size_t n = file.Read(bytes, sizeof bytes);
    return BomEncoding(bytes, n);
}

bool IsTextFileName(const wxString& name)
{
    const wxString lower = name.Lower();
    return lower.EndsWith(".txt") || lower.EndsWith(".ans") || lower.EndsWith(".asc");
}

wxString WithTrailingSlash(const wxString& folder)
{
    return folder.empty() || folder.EndsWith("/") ? folder : folder + "/";
}

wxArrayString TextFilesInFolder(const wxString& folder, bool& exists)
{
    wxArrayString names;
    // `exists` stays true for a folder that is there but cannot be opened: the caller then gets an
    // empty list, as for a folder without text files.
    exists = !folder.empty() && wxDir::Exists(folder);
    if (!exists)
        return names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    // An empty file spec matches every name, so the three extensions are sorted out by
    // IsTextFileName; without wxDIR_DIRS no subfolder turns up.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        if (IsTextFileName(name))
            names.Add(name);
    // The file system's own order is arbitrary (hashed or by creation).
    std::sort(names.begin(), names.end(), NaturalNameLess);
    return names;
}

namespace {

bool IsAsciiDigit(wchar_t c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// Walks both names in step, a run of digits counting as one unit wherever both have one at the
// same point. Comparing digits as text, not converting them, means that no length of number can
// overflow.
bool NaturalNameLess(const wxString& a, const wxString& b)
{
    const std::wstring x = a.ToStdWstring(), y = b.ToStdWstring();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (IsAsciiDigit(x[i]) && IsAsciiDigit(y[j])) {
            // Two numbers: the one with more significant digits is larger,
            // else the digits decide.
            while (i < x.size() && x[i] == '0')
                ++i;
            while (j < y.size() && y[j] == '0')
                ++j;
            size_t endX = i, endY = j;
            while (endX < x.size() && IsAsciiDigit(x[endX]))
                ++endX;
            while (endY < y.size() && IsAsciiDigit(y[endY]))
                ++endY;
            // Leading zeros are already skipped, so the longer run is the larger number: "ch2"
            // against "ch10" compares 1 digit with 2 and puts "ch2" first. "007" counts as 1
            // digit, "000" as none.
            if (endX - i != endY - j)
                return endX - i < endY - j;
            const int order = x.compare(i, endX - i, y, j, endY - j);
            if (order != 0)
                return order < 0;
            // Equal values may have had different numbers of zeros, so each index jumps to the end
            // of its own run.
            i = endX;
            j = endY;
            continue;
        }
        const auto cx = wxTolower(x[i]), cy = wxTolower(y[j]);
        if (cx != cy)
            return cx < cy;
        ++i;
        ++j;
    }
    if (i < x.size() || j < y.size())
        return i == x.size();  // the shorter first
    // Reached by names equal up to letter case or leading zeros, such as "ch01" and "ch1". The
    // plain comparison puts "ch01" first and leaves only identical names equivalent, so the sorted
    // order does not depend on the order the names came in.
    return a < b;
}

std::vector<int> ReorderedRows(int count, int dragged, int drop)
{
    std::vector<int> order;
    if (dragged < 0 || dragged >= count || drop >= count || drop == dragged)
        return order;
    // Builds the order in one pass, leaving the dragged row out of its old place. With 4 rows, row
    // 0 dropped on row 2 gives 1, 0, 2, 3; dropped below the last row (-1) it gives 1, 2, 3, 0.
    for (int row = 0; row < count; ++row) {
        if (row == drop)
            order.push_back(dragged);
        if (row != dragged)
            order.push_back(row);
    }
    if (drop < 0)
        order.push_back(dragged);
    return order;
}

wxString ProjectDateText(const wxDateTime& when)
{
    return wxString::Format("%2d %s %d", when.GetDay(), wxDateTime::GetMonthName(when.GetMonth()),
                            when.GetYear());
}

// Starts the record afresh for a new scan, so anything worked out from the texts has to be filled
// in after this call. With `wordcount` at 0, ProjectSummary gives the number of files alone.
void ApplyDialogValues(const ProjectDialogValues& v, project& p, const wxDateTime& now, const wxString& os)
{
    p.date = ProjectDateText(now);
    p.time = now.FormatISOTime();
    p.os = os;
    p.title = v.title;
    // Kept equal to the length of `urllist`; ProjectSummary prints this count without looking at
    // the list.
    p.urlcount = static_cast<long>(v.items.size());
    p.urllist = v.items;
    p.enc = v.encodings;
    p.totallinecount = p.totalline = p.wordcount = p.vocabcount = 0;
    p.maxwordwidth = p.maxdigits = p.rcount = 0;
    p.others.clear();
    p.facename = v.faceName;
    p.font = v.font;
    p.fontEncoding = v.fontEncoding;
    // Derived from the font encoding, so the two cannot disagree in the record.
    p.charset = GetCharsetNumber(v.fontEncoding);
    p.buildvocabcheck = v.buildVocabulary;
    p.capitaloption = v.mergeCase;
    p.map = "0123456";
    p.codings = v.codings;
    p.alphabet = v.alphabet;
    p.capital = v.capitals;
    p.smaller = v.smalls;
    p.hint = v.hint;
    p.notes = v.notes;
    p.referoption = v.referencesOff;
    p.begin = v.referenceBegin;
    p.end = v.referenceEnd;
    p.commentsOn = v.commentsOn;
    p.begincomment = v.commentBegin;
    p.endcomment = v.commentEnd;
    // An empty end-of-line text is stored as one space, so `eol` is never empty after this step.
    p.eol = v.endOfLine.empty() ? wxString(" ") : v.endOfLine;
    p.join = v.join;
    p.endhyphen = v.endHyphen;
    p.sentence.clear();
    p.rmkey.clear();
    p.rmcontext = v.commentsOn ? "1" : "";
    // Clears all 256 entries before 'L' is set again. MarkReferenceLettersInUse therefore has to
    // run after this function, or its marks are lost.
    for (int c = 0; c < 256; ++c)
        p.refInUse[c] = p.refMaxLength[c] = 0;
    p.refInUse[static_cast<int>('L')] = 1;
}

// Only sets marks and never takes one away: a letter whose value text has been emptied keeps its
// mark until ApplyDialogValues clears the table.
void MarkReferenceLettersInUse(project& p)
{
    for (int c = 'A'; c <= 'Z'; ++c)
        if (!p.refValue[c].empty())
            p.refInUse[c] = 1;
}

wxString ProjectSummary(const project& p, bool truncated, const wxString& wordVocabulary)
{
    wxString text = wxString::Format("%ld file", p.urlcount);
    if (p.urlcount != 1)
        text += "s";
    // No words counted means there is no scan to report, so the line and vocabulary counts are
    // left out too.
    if (p.wordcount < 1)
        return text;
    text += wxString::Format(", %ld line", p.totallinecount);
    if (p.totallinecount != 1)
        text += "s";
    text += wxString::Format(", %ld word", p.wordcount);
    if (p.wordcount != 1)
        text += "s";
    // Both format strings must take the same single long, since one argument serves either.
    text += wxString::Format(truncated ? ", >%ld " : ", %ld ", p.vocabcount) + wordVocabulary;
    return text;
}

ProjectSaveForm SaveFormForPath(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "zip")
        return ProjectSaveForm::Zip;
    if (extension == "kvx")
        return ProjectSaveForm::Script;
    // Any other extension, or none at all, means a plain project file; the caller's path is not
    // changed to fit.
    return ProjectSaveForm::ProjectFile;
}

bool ZipTextMembers(const wxString& zipPath, wxArrayString& locations, wxString& error)
{
    locations.clear();
    wxLogNull quiet;  // the caller says what went wrong
    wxFFileInputStream file(zipPath);
    if (!file.IsOk()) {
        error = wxString::Format(_("Cannot open file '%s'."), zipPath);
        return false;
    }
    wxZipInputStream zip(file);
    if (!zip.IsOk()) {
        error = wxString::Format(_("'%s' is not a zip archive."), zipPath);
        return false;
    }
    const ZipMemberFacts facts(zipPath);
    // Checked before the first entry is read, so a refused archive yields no locations at all.
    if (facts.MembersOverlap()) {
        error = OverlappingMembersText(zipPath);
        return false;
    }
    // GetNextEntry hands over ownership of each entry, and null ends the loop. An archive without
    // text members is no failure: the result is true with an empty list.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        const wxString name = entry->GetInternalName();
        wxArrayString parts;
        if (entry->IsDir() || facts.Refuses(*entry) || !SplitSafeMemberName(name, parts) || !IsTextFileName(name))
            continue;
        locations.Add(ZipMemberLocation(zipPath, name));
    }
    // Null also comes when an entry cannot be read, so the stream's last error tells a damaged
    // archive from a finished one. The members found up to then are dropped, so that false never
    // comes with a partial list.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR) {
        locations.clear();
        error = wxString::Format(_("'%s' is not a zip archive."), zipPath);
        return false;
    }
    return true;
}
