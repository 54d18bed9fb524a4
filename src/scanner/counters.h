#pragma once
// Counters of lines and symbols that a text can push to the limit of their
// type (an "L" reference with a huge value): they stay at the limit.

#include <limits>

template <class T>
inline void CountUp(T& counter)
{
    if (counter < std::numeric_limits<T>::max())
        ++counter;
}
