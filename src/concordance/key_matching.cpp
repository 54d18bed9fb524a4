/*
 * Turns group and mode names into numbers and tests search keys against words. A KeyMatcher
 * settles once whether its key has wildcards and then answers for one word at a time; MakeMatchers
 * builds one for each key of a list. Series and allKeys run such a list over a line's words, and
 * their overloads that take plain keys build the matchers anew on each call.
 */
#include "concordance/key_matching.h"

#include <wx/intl.h>

namespace {

// Position fixes the number, entry 0 being group 1, and the first kOfferedGroups entries are the
// ones also compared by label, so the order must stay.
const char* const kGroups[] = {"Keys",    "anyKey",    "Phrase",           "Series",
                               "allKeys", "collocate", "collocateequality", "wordnumber"};
const char* const kModes[] = {"prefix", "suffix", "word", "anywhere"};

// The five groups offered to the user may come back as their translated labels.
constexpr int kOfferedGroups = 5;

bool HasWildcard(const wxString& key)
{
    for (wxUniChar c : key)
        if (c == '*' || c == '?')
            return true;
    return false;
}

}  // namespace

int KeyGroupNumber(const wxString& group)
{
    for (int i = 0; i < 8; ++i)
        if (group == kGroups[i])
            return i + 1;
    for (int i = 0; i < kOfferedGroups; ++i)
        if (group == wxGetTranslation(kGroups[i]))
            return i + 1;
    return 0;
}

int MatchModeNumber(const wxString& mode)
{
    for (int i = 0; i < 4; ++i)
        if (mode == kModes[i] || mode == wxGetTranslation(kModes[i]))
            return i + 1;
    return 3;
}

wxString KeyGroupName(const wxString& groupOrLabel)
{
    int n = KeyGroupNumber(groupOrLabel);
    return n > 0 ? wxString(kGroups[n - 1]) : groupOrLabel;
}

wxString MatchModeName(const wxString& modeOrLabel)
{
    for (int i = 0; i < 4; ++i)
        if (modeOrLabel == kModes[i] || modeOrLabel == wxGetTranslation(kModes[i]))
            return kModes[i];
    return modeOrLabel;
}

KeyMatcher::KeyMatcher(const wxString& key, int mode) : m_key(key), m_mode(mode), m_wild(HasWildcard(key))
{
    switch (mode) {
    case 1: m_pattern = key + "*"; break;
    case 2: m_pattern = "*" + key; break;
    case 4: m_pattern = "*" + key + "*"; break;
    default: m_pattern = key; break;
    }
}

bool KeyMatcher::operator()(const wxString& word) const
{
    // m_pattern already carries the stars of the mode, so key "a?c" in mode 1 is tested as "a?c*".
    if (m_wild)
        return word.Matches(m_pattern);
    switch (m_mode) {
    case 1: return word.StartsWith(m_key);
    case 2: return word.EndsWith(m_key);
    case 4: return word.find(m_key) != wxString::npos;
    default: return word == m_key;
    }
}

std::vector<KeyMatcher> MakeMatchers(const wxArrayString& keys, int mode)
{
    std::vector<KeyMatcher> matchers;
    matchers.reserve(keys.size());
    for (const wxString& key : keys)
        matchers.emplace_back(key, mode);
    return matchers;
}

bool Matches(const wxString& key, const wxString& word, int mode)
{
    return KeyMatcher(key, mode)(word);
}

// Takes the earliest word for each key, which leaves the most words for the keys after it, so no
// backtracking is needed. first may be overwritten even when the result is false.
bool Series(const std::vector<KeyMatcher>& keys, const wxArrayString& words, int& first)
{
    const long n = static_cast<long>(keys.size());
    const long m = static_cast<long>(words.size());
    if (n == 0 || m < n)
        return false;
    long c = 0;
    for (long j = 0; c < n; ++j) {
        // Stops when fewer words than keys remain: with 2 keys and 5 words the first key may look
        // up to index 3, the second up to 4.
        if (j > m - n + c)
            break;
        if (keys[c](words[j])) {
            if (c == 0)
                first = static_cast<int>(j);
            ++c;
        }
    }
    return c == n;
}

bool Series(const wxArrayString& keys, const wxArrayString& words, int mode, int& first)
{
    return Series(MakeMatchers(keys, mode), words, first);
}

bool allKeys(const std::vector<KeyMatcher>& keys, const wxArrayString& words, int& first)
{
    const size_t n = keys.size();
    if (n == 0 || words.size() < n)
        return false;
    for (size_t k = 0; k < n; ++k) {
        // The search restarts at word 0 for each key, so the keys may match in any order.
        size_t w = 0;
        while (w < words.size() && !keys[k](words[w]))
            ++w;
        if (w == words.size())
            return false;
        if (k == 0)
            first = static_cast<int>(w);
    }
    return true;
}

bool allKeys(const wxArrayString& keys, const wxArrayString& words, int mode, int& first)
{
    return allKeys(MakeMatchers(keys, mode), words, first);
}
