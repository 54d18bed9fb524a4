#pragma once
// The window-free rules of the project dialog: encodings from byte-order
// marks, the text files of a folder, reordering rows, the record a dialog's
// values make, the summary text, the writer a saved name picks, and the text
// members of a zip archive.

#include "project/project.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxFont;

// The encoding a byte-order mark names ("UTF32BE", "UTF32LE", "UTF16BE",
// "UTF16LE", "UTF8"), four-byte marks before two-byte ones; empty when the
// bytes begin with none.
wxString BomEncoding(const unsigned char* bytes, size_t count);
// The same for the first bytes of a file (empty when it cannot be read).
wxString FileBomEncoding(const wxString& path);

// Whether a file name ends in ".txt", ".ans" or ".asc" (any letter case).
bool IsTextFileName(const wxString& name);
// The names (with extension, without folder) of the text files directly in
// `folder`, in name order (NaturalNameLess); subfolders are never listed.
// `exists` tells whether the folder was there.
wxArrayString TextFilesInFolder(const wxString& folder, bool& exists);
// File names in the order people read them: runs of digits by their value
// ("ch2" before "ch10"), other characters by their small form; names equal
// in that order by their plain comparison.
bool NaturalNameLess(const wxString& a, const wxString& b);
// `folder` with a trailing "/" (none added when it already ends in one or
// is empty).
wxString WithTrailingSlash(const wxString& folder);

// The new order of `count` rows after row `dragged` was dropped on row
// `drop` (-1: below the last row): the dragged row lands just before the
// drop row, or last. Empty when nothing moves or the rows are out of range.
std::vector<int> ReorderedRows(int count, int dragged, int drop);

// What the project dialog holds, as the apply step writes it.
struct ProjectDialogValues {
    wxString title;
    wxArrayString items;
    wxArrayString encodings;
    wxString faceName;
    wxFont* font = nullptr;  // not owned
    int fontEncoding = 0;
    int charset = 0;
    bool buildVocabulary = true;
    bool mergeCase = true;
    wxString alphabet;
    wxString capitals, smalls, codings;
    wxString hint, notes;
    bool referencesOff = true;
    wxString referenceBegin, referenceEnd;
    bool commentsOn = false;
    wxString commentBegin, commentEnd;
    wxString endOfLine, join, endHyphen;
};

// "%2d <full month name> <year>" of the toolkit's date names.
wxString ProjectDateText(const wxDateTime& when);

// Writes the dialog's values into the record: date, time and system, title,
// items, counts zeroed, `others` emptied, font, alphabet and scanning rules,
// the reference tables ('L' in use). The vocabulary arrays, the reference
// texts and the occurrence arrays stay.
void ApplyDialogValues(const ProjectDialogValues& values, project& p, const wxDateTime& now,
                       const wxString& os);
// Marks every reference letter 'A' to 'Z' with a value text as in use.
void MarkReferenceLettersInUse(project& p);

// "3 files, 412 lines, 5120 words, 1377 word vocabulary" ("1 file" alone
// without words; ">1377" when the vocabulary was truncated).
// `wordVocabulary` is the (translated) last words.
wxString ProjectSummary(const project& p, bool truncated, const wxString& wordVocabulary);

// The writer a chosen save name picks by its extension, letter case ignored.
enum class ProjectSaveForm { ProjectFile, Zip, Script };
ProjectSaveForm SaveFormForPath(const wxString& path);

// The locations ("a.zip#zip:member") of the text members of a zip archive,
// in archive order. Folders, links and members whose names are absolute or
// hold ".." parts are skipped. False with the reason when the archive
// cannot be read, or is refused whole because its members overlap.
bool ZipTextMembers(const wxString& zipPath, wxArrayString& locations, wxString& error);
