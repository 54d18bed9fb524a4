/*
 * Moves the analysis options between the configuration store and a kivCONFIG record, driven by one
 * table. A row pairs a key with a pointer to the member it fills, and the helpers below build a
 * row for each kind of member. ReadOptions and WriteOptions walk the table and branch on whichever
 * pointer is set, so a new option of an existing kind needs only its member and a row here.
 */
#include "app/options.h"

#include <wx/confbase.h>

#include <algorithm>
#include <array>

namespace {

OptionKey Flag(const char* key, bool kivCONFIG::*field)
{
    OptionKey k{key};
    k.flag = field;
    return k;
}

OptionKey FlagNumber(const char* key, int64_t kivCONFIG::*field)
{
    OptionKey k{key};
    k.flagNumber = field;
    return k;
}

OptionKey Number(const char* key, int64_t kivCONFIG::*field, long minimum, long maximum = 0)
{
    OptionKey k{key};
    k.number = field;
    k.minimum = minimum;
    k.maximum = maximum;
    return k;
}

OptionKey Number32(const char* key, int32_t kivCONFIG::*field, long minimum, long maximum)
{
    OptionKey k{key};
    k.number32 = field;
    k.minimum = minimum;
    k.maximum = maximum;
    return k;
}

OptionKey Text(const char* key, wxString kivCONFIG::*field)
{
    OptionKey k{key};
    k.text = field;
    return k;
}

// The size must equal the number of rows. More rows do not compile; fewer leave a last row with
// all pointers null, which both loops would take for text and dereference.
const std::array<OptionKey, 17> kOptionKeys = {
    Flag("/options/Kdot", &kivCONFIG::kdot),
    Flag("/options/Bold", &kivCONFIG::bold),
    Flag("/options/Let", &kivCONFIG::let),
    FlagNumber("/options/Repeated", &kivCONFIG::repeated),
    Flag("/options/Whole", &kivCONFIG::whole),
    Number("/options/Context", &kivCONFIG::context, 0),
    Text("/options/RefSep", &kivCONFIG::refSep),
    Flag("/options/OccFreq", &kivCONFIG::occFreq),
    Flag("/options/CitRefs", &kivCONFIG::citRefs),
    Flag("/options/Replicates", &kivCONFIG::replicates),
    Flag("/options/LeadingZero", &kivCONFIG::leadingZero),
    Text("/options/SepWordlist", &kivCONFIG::sepWordlist),
    Number("/options/WordlistWidth", &kivCONFIG::wordlistWidth, 0),
    Text("/options/DefaultReferencesFacename", &kivCONFIG::defaultReferencesFacename),
    Number("/options/DefaultReferencesPointsize", &kivCONFIG::defaultReferencesPointsize, 0),
    Text("/options/ProjectsDir", &kivCONFIG::projectsDir),
    Number32("/options/fontscalingexponent", &kivCONFIG::fontscalingexponent, 0, 5),
};

// A number from the store, or the default (written back while recording).
long ReadNumber(wxConfigBase& config, const wxString& key, long def)
{
    long value = def;
    if (!config.Read(key, &value)) {
        // Set again in case the failed read changed it.
        value = def;
        if (config.IsRecordingDefaults())
            config.Write(key, def);
    }
    return value;
}

// A maximum not above the minimum means no upper bound: with 0 and 0 a context of 500 stays and -3
// becomes 0, while with 0 and 5 an exponent of 7 becomes 5.
long Clamp(long value, const OptionKey& k)
{
    value = std::max(value, k.minimum);
    if (k.maximum > k.minimum)
        value = std::min(value, k.maximum);
    return value;
}

}  // namespace

std::span<const OptionKey> OptionKeys()
{
    return kOptionKeys;
}

void ReadOptions(wxConfigBase& config, kivCONFIG& options, const wxString& defaultProjectsDir)
{
    // The fallbacks come from a fresh record, so values already in `options` never survive a
    // missing key.
    kivCONFIG defaults;
    defaults.projectsDir = defaultProjectsDir;
    for (const OptionKey& k : kOptionKeys) {
        if (k.flag) {
            // The store would read any non-zero number as true; only 1 is.
            options.*k.flag = ReadNumber(config, k.key, defaults.*k.flag ? 1 : 0) == 1;
        } else if (k.flagNumber) {
            // A stored 2 gives 0, which keeps the field at 0 or 1.
            options.*k.flagNumber = ReadNumber(config, k.key, defaults.*k.flagNumber) == 1 ? 1 : 0;
        } else if (k.number) {
            options.*k.number = Clamp(ReadNumber(config, k.key, defaults.*k.number), k);
        } else if (k.number32) {
            // Clamped before the cast, so a number too large for 32 bits ends at the maximum
            // instead of wrapping.
            options.*k.number32 = static_cast<int32_t>(Clamp(ReadNumber(config, k.key, defaults.*k.number32), k));
        } else {
            wxString value;
            if (!config.Read(k.key, &value)) {
                value = defaults.*k.text;
                if (config.IsRecordingDefaults())
                    config.Write(k.key, value);
            }
            options.*k.text = value;
        }
    }
}

void WriteOptions(wxConfigBase& config, const kivCONFIG& options)
{
    // Numbers are written as they stand, since the range is applied only on reading. The casts to
    // long select the overload that matches the long ReadNumber asks for.
    for (const OptionKey& k : kOptionKeys) {
        if (k.flag)
            config.Write(k.key, options.*k.flag);
        else if (k.flagNumber)
            config.Write(k.key, static_cast<long>(options.*k.flagNumber));
        else if (k.number)
            config.Write(k.key, static_cast<long>(options.*k.number));
        else if (k.number32)
            config.Write(k.key, static_cast<long>(options.*k.number32));
        else
            config.Write(k.key, options.*k.text);
    }
}
