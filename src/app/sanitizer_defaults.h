#pragma once
// The sanitizer configuration's defaults (TARVELO_SANITIZE), for the one
// source of each program that holds main. The toolkit and GTK keep memory
// until the process ends by design, so leak reports would only bury the
// reports that matter; everything else the sanitizers find is reported.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
#endif
