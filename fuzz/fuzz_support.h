#pragma once
// What every fuzz target starts with: the toolkit's base library, its
// assertions as crashes (an assertion on some input is a fault the fuzzer
// should report), its log silenced (bad input is logged on every run).
// Included by the one source of each target.

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

// Undefined behaviour ends the run with the stack that led to it.
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

namespace fuzz {

inline void AssertIsCrash(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg)
{
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

inline void StartToolkit()
{
    wxSetAssertHandler(AssertIsCrash);
    if (!wxInitialize()) {
        std::fprintf(stderr, "cannot initialise the toolkit\n");
        std::exit(2);
    }
    wxLog::EnableLogging(false);
}

}  // namespace fuzz
