#pragma once
// How large the project's widths and counts become when the program measures
// them itself. A project file may hold more (damaged, or made by hand): the
// reader replaces such a value, and the writers that pad to a width hold it
// within these limits whatever way it came.

#include "scanner/kpm.h"

#include <algorithm>
#include <cstdint>

// A word, and the value of a reference code, are cut from one line of the
// scanning machine.
constexpr long kLongestWordWidth = MSIZE;
// A reference value is shown in every citation of every line it stands
// for, and widens the references column: both readers keep its first 500
// code points (whole symbols, no mark of the cut, so that the value kept
// is text that stands in the input and a filter tests it alike in every
// pass), and the project's longest value of a letter counts no more.
constexpr int kLongestReferenceValue = 500;
// A line number is a long: "%ld" of the most negative one has 20 characters.
constexpr long kLineNumberDigits = 20;
// The project file keeps its letter counts in 32 bits, and no word is met
// more often than the letters it is made of.
constexpr long kHighestFrequency = INT32_MAX;

inline long BoundedWordWidth(long width)
{
    return std::clamp(width, 0L, kLongestWordWidth);
}

inline long BoundedDigits(long digits)
{
    return std::clamp(digits, 0L, kLineNumberDigits);
}

inline long BoundedFrequency(long frequency)
{
    return std::clamp(frequency, 0L, kHighestFrequency);
}
