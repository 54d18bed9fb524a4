#pragma once
// The toolkit's arrays from a list of values, for expected results in tests.

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include <initializer_list>

inline wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

inline wxArrayLong Longs(std::initializer_list<long> items)
{
    wxArrayLong out;
    for (long item : items)
        out.Add(item);
    return out;
}
