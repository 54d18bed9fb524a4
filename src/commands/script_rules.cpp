/*
 * Holds the small rules by which script text is read and results are named: comparing words,
 * taking numbers, turning an alphabet's hint into an encoding, and building the folder and file
 * names of a save. The functions keep no state and work from their arguments alone, apart from the
 * fixed table of hints. Number reading comes in a lenient form, LeadingNumber, and a strict one,
 * WholeNumber.
 */
#include "commands/script_rules.h"

#include "app/encodings.h"
#include "app/myframe_core.h"
#include "commands/compare_files.h"

#include <wx/filename.h>

bool SameAnyCase(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

// Reads an optional sign and the digits after it, ignoring the rest. In the range 1 to 100, "12pt"
// gives 12 and "-5" gives 1. Without digits the fallback is used, and it is held to the range as
// well.
long LeadingNumber(const wxString& text, long fallback, long low, long high)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digits = i;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long>(value * 10 + (text[i] - '0'), 1000000000L);
    if (i == digits)
        value = fallback;
    else if (negative)
        value = -value;
    return std::clamp(value, low, high);
}

bool WholeNumber(const wxString& text, long& value)
{
    // Nine digits at most, since 999999999 fits even a 32-bit long. Signs and spaces are refused
    // too, and `value` is left alone in these cases.
    if (text.empty() || text.size() > 9)
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return text.ToLong(&value);
}

wxString HintEncodingName(const wxString& hint)
{
    struct Rule {
        const char* part;
        const char* name;
    };
    // The first part found wins, so a longer part must stand before one it contains: "iso8859_15"
    // also contains "8859_1", and "koi8_u" contains "koi8". A new entry has to keep this order.
    static const Rule rules[] = {
        {"system", "SYSTEM"},         {"default", "DEFAULT"},       {"8859_10", "ISO8859_10"},
        {"8859_11", "ISO8859_11"},    {"8859_12", "ISO8859_12"},    {"8859_13", "ISO8859_13"},
        {"8859_14", "ISO8859_14"},    {"8859_15", "ISO8859_15"},    {"8859_1", "ISO8859_1"},
        {"8859_2", "ISO8859_2"},      {"8859_3", "ISO8859_3"},      {"8859_4", "ISO8859_4"},
        {"8859_5", "ISO8859_5"},      {"8859_6", "ISO8859_6"},      {"8859_7", "ISO8859_7"},
        {"8859_8", "ISO8859_8"},      {"8859_9", "ISO8859_9"},      {"koi8_u", "KOI8_U"},
        {"koi8", "KOI8"},             {"437", "CP437"},             {"850", "CP850"},
        {"852", "CP852"},             {"855", "CP855"},             {"866", "CP866"},
        {"874", "CP874"},             {"932", "CP932"},             {"936", "CP936"},
        {"949", "CP949"},             {"950", "CP950"},             {"1250", "CP1250"},
        {"1251", "CP1251"},           {"1252", "CP1252"},           {"1253", "CP1253"},
        {"1254", "CP1254"},           {"1255", "CP1255"},           {"1256", "CP1256"},
        {"1257", "CP1257"},           {"1258", "CP1258"},           {"1361", "CP1361"},
    };
    const wxString lower = hint.Lower();
    for (const Rule& rule : rules)
        if (lower.Find(rule.part) != wxNOT_FOUND)
            return rule.name;
    return "DEFAULT";
}

int MyFrameCore::hint2fontencoding(const wxString& hint)
{
    return EncodingValueByName(HintEncodingName(hint), wxFONTENCODING_DEFAULT);
}

wxString SaveFolder(const wxString& projectPath, const wxString& dir, const wxString& cwd)
{
    // For "work/a.kiv", `cwd` /home/u and `dir` "out" the result is /home/u/work/out. A `dir` that
    // is not a single folder name is passed over, which leaves the project's own folder.
    wxString folder = wxFileName(projectPath).GetPath();
    if (folder.empty())
        folder = cwd;
    else if (!wxFileName(folder, "").IsAbsolute())
        folder = cwd + wxFileName::GetPathSeparator() + folder;
    if (IsSingleFolderName(dir))
        folder += wxFileName::GetPathSeparator() + dir;
    return folder;
}

wxArrayString SaveFileNames(const wxString& projectPath, SavePage page, bool indexStyle, const wxString& prefix,
                            const wxString& suffix, const wxString& type)
{
    // "work/Letters.kiv" with prefix "p-", suffix "-s" and type "txt" gives
    // "Letters.p-concordance-s.txt". The statistics page alone yields several names, and
    // `indexStyle` matters only to the concordance.
    const wxString base = wxFileName(projectPath).GetName() + "." + prefix;
    const wxString end = suffix + "." + type;
    wxArrayString names;
    switch (page) {
    case SavePage::Concordance:
        names.push_back(base + (indexStyle ? "index" : "concordance") + end);
        break;
    case SavePage::WordList:
        names.push_back(base + "wordlist" + end);
        break;
    case SavePage::Statistics:
        for (const char* kind : {"statistics1", "statistics2", "statistics3"})
            names.push_back(base + kind + end);
        break;
    case SavePage::Collocations:
        names.push_back(base + "collocations" + end);
        break;
    case SavePage::Cooccurrence:
        names.push_back(base + "cooccurrence" + end);
        break;
    }
    return names;
}

bool IsSaveType(const wxString& type)
{
    // Letter case counts here, unlike in SameAnyCase: "TXT" is refused.
    for (const char* t : {"txt", "rtf", "htm", "html", "xml"})
        if (type == t)
            return true;
    return false;
}
