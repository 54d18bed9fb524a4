#pragma once
// Compiled regular expressions of the reference filters, kept by pattern
// text so that the line test compiles each expression once.

#include <wx/regex.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

struct FilterRegexCache {
    // The compiled expression, or null when the pattern is not valid (it is
    // then queued once in `invalid` for the caller to report).
    const wxRegEx* Get(const wxString& pattern);

    std::map<wxString, std::unique_ptr<wxRegEx>> compiled;
    std::vector<wxString> invalid;
};
