#pragma once
// The share of a run over the project's items that is done, by bytes: an
// item of ten megabytes weighs ten times one of one megabyte, so the
// percentage shown climbs evenly through the run and never falls back when
// the next item begins.

#include <wx/arrstr.h>

#include <vector>

class KPM;

class RunShare {
public:
    // Starts a run over items of these sizes in bytes. A size below 0 is not
    // known (a web address, a missing file): such an item weighs the mean
    // of the known ones, or all items weigh alike when none is known.
    // `reader` is the reader of the run's items, before the run opens any.
    void Start(const std::vector<double>& sizes, const KPM& reader);
    void Clear();
    bool Started() const { return !m_before.empty(); }

    // The percentage done (0 to 100) while item `item` is read to `read`
    // (0 to 1; below 0 when not known, taken as the item's start). The
    // figure never goes down within a pass; reading an earlier place than
    // before (the run's next pass over the items) starts it again.
    double Percent(int item, double read);
    // The percentage done where the reader stands: an item at its end or
    // closed was read through (or could not be read), so its bytes count as
    // passed.
    double Percent(const KPM& reader);

private:
    std::vector<double> m_before;  // bytes of the items before each; the total last
    double m_lastRead = -1;        // the last place known, in bytes
    double m_floor = 0;            // the share last given
    long m_startSerial = 0;        // the reader's openings before the run
};

// The sizes in bytes of the files at these locations, -1 where a size is
// not known.
std::vector<double> LocationSizes(const wxArrayString& locations);

// Starts `share` over the items of a project (`locations`, resolved) when a
// run reports `range` steps, one per item; clears it otherwise.
void StartItemShare(RunShare& share, int range, const wxArrayString& locations, const KPM& reader);

// An item's progress text "File n/N  p%..." with the percentage `percent`
// put in, or an empty text when `text` is another text.
wxString WithSharePercent(const wxString& text, double percent);
