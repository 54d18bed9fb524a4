#pragma once
// Members of the main window owned by the output subsystem.

#include "output/view_excerpt.h"
#include "output/writer_settings.h"

#include <wx/dynarray.h>
#include <wx/string.h>

struct OutputState {
    // The key group of the run that made the shown co-occurrences
    // ("collocate" or "collocateequality"): their page is written in that
    // form whatever the page's radio buttons say now.
    wxString m_cooccurrenceKeyGroup = "collocate";
    // The most citations a result view shows.
    long m_viewCitationLimit = kViewCitationLimit;
    // The most characters of text the citations a result view shows hold.
    long m_viewTextLimit = kViewTextLimit;
    // The most characters the text view's page holds.
    long m_textViewPageLimit = kTextViewPageLimit;
    // The most texts the text view's list names.
    long m_textViewListLimit = kTextViewListLimit;
    // Offsets the export of the shown result keeps; emptied with a new project.
    wxArrayLong m_exportOffsets;
};
