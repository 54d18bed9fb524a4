#pragma once
// The options record of the analyses and its one table of
// (configuration key, field, default).

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <span>

class wxConfigBase;

struct kivCONFIG {
    bool kdot = false;
    bool bold = false;
    bool let = false;
    int64_t repeated = 0;  // 0 or 1
    bool whole = true;
    int64_t context = 60;
    wxString refSep = ", ";
    bool occFreq = false;
    bool citRefs = true;
    bool replicates = false;
    bool leadingZero = false;
    wxString sepWordlist = ", ";
    int64_t wordlistWidth = 80;
    wxString defaultReferencesFacename = "Courier New";
    int64_t defaultReferencesPointsize = 10;
    wxString projectsDir;
    int32_t fontscalingexponent = 0;

    bool operator==(const kivCONFIG&) const = default;
};

// One row of the options table. Exactly one of the member pointers is set.
struct OptionKey {
    const char* key;
    bool kivCONFIG::*flag = nullptr;        // stored as 1/0, true only for 1
    int64_t kivCONFIG::*flagNumber = nullptr;  // a 0/1 number read like a flag
    int64_t kivCONFIG::*number = nullptr;
    int32_t kivCONFIG::*number32 = nullptr;
    wxString kivCONFIG::*text = nullptr;
    long minimum = 0;   // range of the numbers, applied when reading
    long maximum = 0;   // 0: no upper bound
};

// The seventeen keys in the order they are read.
std::span<const OptionKey> OptionKeys();

// Read every option from the store into `options`; a missing key (or a number
// that is not one) takes the default, and is written back while the store
// records defaults. `defaultProjectsDir` is the default of "ProjectsDir".
void ReadOptions(wxConfigBase& config, kivCONFIG& options, const wxString& defaultProjectsDir);
// Write every option into the store (without flushing it).
void WriteOptions(wxConfigBase& config, const kivCONFIG& options);
