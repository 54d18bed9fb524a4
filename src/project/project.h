#pragma once
// The record of the current project. The main window holds exactly one, by
// value; every subsystem reads and writes its fields by name. Most fields
// bear the name of the project-file element that stores them.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class wxFont;

class project {
public:
    wxString title;
    wxString date;
    wxString time;
    wxString os;
    long urlcount = 0;
    wxArrayString urllist;
    wxArrayString enc;
    long totallinecount = 0;
    long totalline = 0;
    long wordcount = 0;
    long vocabcount = 0;
    long maxwordwidth = 0;
    long maxdigits = 0;
    long rcount = 0;
    wxString facename;
    wxFont* font = nullptr;  // not owned
    int fontEncoding = 0;    // a wxFontEncoding value
    int charset = 0;
    bool buildvocabcheck = false;
    bool capitaloption = false;
    wxString map;
    wxString alphabet;
    wxString capital;
    wxString smaller;
    wxString codings;
    wxString hint;
    wxString notes;
    bool referoption = false;
    wxString begin;
    wxString end;
    bool commentsOn = false;
    wxString begincomment;
    wxString endcomment;
    wxString eol;
    wxString join;
    wxString endhyphen;
    wxString sentence;
    wxString rmkey;
    wxString rmcontext;
    int refInUse[256] = {};
    int refMaxLength[256] = {};
    wxString refValue[256];
    wxString refMeaning[256];
    wxString others;
    wxArrayString requiredWords;
    wxArrayLong requiredFreqs;
    wxArrayLong requiredIndex;
    wxArrayString vocabWords;
    wxArrayLong vocabFreqs;
    wxArrayLong vocabIndex;
    wxArrayLong vocabRequired;
    wxArrayLong firstOccurrence;
    wxArrayLong lastOccurrence;
    wxArrayLong previousOccurrence;
};

// Exchanges two records field by field without copying or allocating (the
// toolkit's arrays and strings have no moves: assigning a record copies it),
// so a finished record takes the current one's place at once.
void swap(project& a, project& b) noexcept;
