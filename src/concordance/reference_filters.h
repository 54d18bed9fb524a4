#pragma once
// The tests of one reference value against one filter text.

#include <wx/string.h>

// Filter styles as stored in the filter bank.
enum FilterKind : int {
    FILTER_IGNORE = 0,
    FILTER_PATTERN = 1,
    FILTER_FORMULA = 2,
    FILTER_NOT_PATTERN = 3,
    FILTER_NOT_FORMULA = 4,
    FILTER_NOT_REGEXP = 5,
    FILTER_REGEXP = 8,
};

// Pattern list: comma-separated wildcard alternatives ("*" any run, "?" one
// character), tried left to right against the whole value, not trimmed. An
// empty list, or an empty alternative reached before a match, fails.
bool pevalF(const wxString& value, const wxString& patternList);
bool IsSameAsPattern(const wxString& value, const wxString& patternList);

// Formula: comma-separated terms against the value's leading integer n.
// Terms: empty or "*" pass; a number passes when equal to n; "A-B" passes
// when A <= n <= B (B "*", empty or -1: no upper bound); a term beginning
// with '-' passes. A value without a leading integer passes only the terms
// that need no number.
bool IsSameAsFormula(const wxString& value, const wxString& formula);
bool evalF(const wxString& formula, bool hasNumber, long n);
bool evalP(const wxString& term, bool hasNumber, long n);

// The leading integer of a value: blanks skipped, optional sign, digits; the
// rest ignored. False when there are no digits or the number does not fit.
bool LeadingInteger(const wxString& value, long& n);
// A filter number: an optional '+' or '-' and decimal digits only.
bool FilterNumber(const wxString& text, long& n);
