/*
 * Turns a place in a run (item number and fraction read) into a percentage weighted by bytes.
 * StartItemShare measures the items and has Start build running totals; Percent then finds the
 * place between two totals and keeps the highest share of the pass. Start must come before the
 * reader opens its first item, since a change in the opening serial shows that the run has reached
 * one.
 */
#include "commands/run_share.h"

#include "scanner/kpm.h"

#include <wx/filename.h>
#include <wx/regex.h>

#include <algorithm>

void RunShare::Start(const std::vector<double>& sizes, const KPM& reader)
{
    Clear();
    m_startSerial = reader.OpenSerial();
    if (sizes.empty())
        return;
    double known = 0;
    size_t knownCount = 0;
    for (double size : sizes)
        if (size >= 0) {
            known += size;
            ++knownCount;
        }
    // Sizes 10, -1 and 30 give mean 20 and totals 0, 10, 30, 60; item 1 half read stands at 20 of
    // 60, or 33.3%. If the known sizes add up to 0, every item weighs 1, which keeps the total
    // above 0.
    const double mean = knownCount > 0 && known > 0 ? known / static_cast<double>(knownCount) : 1.0;
    m_before.reserve(sizes.size() + 1);
    double total = 0;
    for (double size : sizes) {
        m_before.push_back(total);
        total += size >= 0 && known > 0 ? size : mean;
    }
    m_before.push_back(total);
}

void RunShare::Clear()
{
    m_before.clear();
    m_lastRead = -1;
    m_floor = 0;
}

double RunShare::Percent(int item, double read)
{
    const int items = static_cast<int>(m_before.size()) - 1;
    const double total = items > 0 ? m_before.back() : 0;
    if (item < 0 || item >= items || total <= 0)
        return 100.0 * m_floor;
    double at = m_before[static_cast<size_t>(item)];
    // An unknown fraction leaves m_lastRead alone, so standing at the item's start is not taken
    // for a new pass.
    if (read >= 0) {
        at += std::min(read, 1.0) * (m_before[static_cast<size_t>(item) + 1] - at);
        if (at < m_lastRead)
            m_floor = 0;  // the next pass over the items
        m_lastRead = at;
    }
    m_floor = std::max(m_floor, at / total);
    return 100.0 * m_floor;
}

double RunShare::Percent(const KPM& reader)
{
    if (reader.OpenSerial() == m_startSerial)
        return Percent(-1, -1);  // no item opened yet
    double read = reader.ReadFraction();
    if (read < 0 && (reader.m_eof || !reader.m_inputStream) && !reader.IsStringInput())
        read = 1;  // at its end or closed
    return Percent(reader.m_fileIndex, read);
}

std::vector<double> LocationSizes(const wxArrayString& locations)
{
    std::vector<double> sizes;
    sizes.reserve(locations.size());
    for (const wxString& location : locations) {
        const wxULongLong size = IsWebAddress(location) ? wxInvalidSize : wxFileName::GetSize(location);
        sizes.push_back(size == wxInvalidSize ? -1.0 : size.ToDouble());
    }
    return sizes;
}

void StartItemShare(RunShare& share, int range, const wxArrayString& locations, const KPM& reader)
{
    share.Clear();
    if (range > 0 && static_cast<size_t>(range) == locations.size())
        share.Start(LocationSizes(locations), reader);
}

wxString WithSharePercent(const wxString& text, double percent)
{
    static const wxRegEx pattern("^(File [0-9]+/[0-9]+ +)[0-9.]+%");
    if (!pattern.Matches(text))
        return wxString();
    size_t start = 0;
    size_t length = 0;
    pattern.GetMatch(&start, &length, 0);
    return pattern.GetMatch(text, 1) + wxString::Format("%3.2f%%", percent) + text.Mid(start + length);
}
