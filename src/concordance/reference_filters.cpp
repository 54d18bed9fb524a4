/*
 * Tests a reference value against a comma-separated filter text, either as wildcard patterns or as
 * number terms. Both list walkers go from left to right and stop at the first alternative that
 * matches, but they treat an empty alternative in opposite ways: pevalF fails on it, evalF passes.
 * IsSameAsFormula reads the value's leading number once and hands it down to evalF and evalP.
 */
#include "concordance/reference_filters.h"

#include <climits>

namespace {

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Reads [sign] digits starting at `pos`; `end` receives the index after them.
bool ReadInteger(const wxString& text, size_t pos, long& n, size_t& end)
{
    size_t i = pos;
    bool negative = false;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t digits = i;
    long value = 0;
    while (i < text.length() && IsDigit(text[i])) {
        int d = static_cast<int>(text[i].GetValue() - '0');
        // Tested before the multiplication, so the value cannot overflow. On failure `n` and `end`
        // keep what they held.
        if (value > (LONG_MAX - d) / 10)
            return false;
        value = value * 10 + d;
        ++i;
    }
    if (i == digits)
        return false;
    n = negative ? -value : value;
    end = i;
    return true;
}

}  // namespace

// In "ab*,,cd" the empty alternative ends the search, so "cd" is not tried.
bool pevalF(const wxString& value, const wxString& patternList)
{
    size_t start = 0;
    for (;;) {
        if (start >= patternList.length() || patternList[start] == ',')
            return false;
        size_t comma = patternList.find(',', start);
        if (comma == wxString::npos)
            return value.Matches(patternList.substr(start));
        if (value.Matches(patternList.substr(start, comma - start)))
            return true;
        start = comma + 1;
    }
}

bool IsSameAsPattern(const wxString& value, const wxString& patternList)
{
    return pevalF(value, patternList);
}

bool LeadingInteger(const wxString& value, long& n)
{
    size_t i = 0;
    while (i < value.length() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    size_t end = 0;
    return ReadInteger(value, i, n, end);
}

// The digits must reach the end of the text: "+12" is accepted, "12a" and " 12" are not.
bool FilterNumber(const wxString& text, long& n)
{
    size_t end = 0;
    return ReadInteger(text, 0, n, end) && end == text.length();
}

bool evalP(const wxString& term, bool hasNumber, long n)
{
    if (term.empty())
        return true;
    // The first dash splits the range, so "10-20" gives 10 and 20, and "5--1" gives 5 and -1,
    // which means no upper bound. A lower bound therefore cannot be negative: a term with a
    // leading dash passes at once, even for a value without a number.
    size_t dash = term.find('-');
    if (dash == wxString::npos) {
        if (term == "*")
            return true;
        long number = 0;
        return hasNumber && FilterNumber(term, number) && number == n;
    }
    if (dash == 0)
        return true;
    long lower = 0;
    if (!FilterNumber(term.substr(0, dash), lower))
        return false;
    wxString upperText = term.substr(dash + 1);
    bool bounded = true;
    long upper = 0;
    if (upperText.empty() || upperText == "*")
        bounded = false;
    else if (!FilterNumber(upperText, upper))
        return false;
    else if (upper == -1)
        bounded = false;
    // Even a range open at the top, such as "5-*", needs a number in the value.
    if (!hasNumber)
        return false;
    return lower <= n && (!bounded || n <= upper);
}

// An empty formula passes, and so does the empty term after a trailing comma: "5," lets 7 through,
// because the first term fails and the second is empty.
bool evalF(const wxString& formula, bool hasNumber, long n)
{
    size_t start = 0;
    for (;;) {
        if (start >= formula.length() || formula[start] == ',')
            return true;
        size_t comma = formula.find(',', start);
        if (comma == wxString::npos)
            return evalP(formula.substr(start), hasNumber, n);
        if (evalP(formula.substr(start, comma - start), hasNumber, n))
            return true;
        start = comma + 1;
    }
}

bool IsSameAsFormula(const wxString& value, const wxString& formula)
{
    long n = 0;
    bool hasNumber = LeadingInteger(value, n);
    return evalF(formula, hasNumber, n);
}
