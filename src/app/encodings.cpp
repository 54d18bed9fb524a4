/*
 * Translates between an encoding's short name, its font-encoding value and its character-set
 * number through three parallel arrays, where one index means the same encoding in all three.
 * Searches run from index 0 and stop at the first match, so where a value or number repeats, the
 * lower entry answers for the higher ones. The last function stands apart and turns scanner symbol
 * types into display characters.
 */
#include "app/encodings.h"

const char* const sarrayenc[kEncodingCount] = {
    "SYSTEM", "DEFAULT", "ISO8859_1", "ISO8859_2", "ISO8859_3", "ISO8859_4", "ISO8859_5",
    "ISO8859_6", "ISO8859_7", "ISO8859_8", "ISO8859_9", "ISO8859_10", "ISO8859_11",
    "ISO8859_12", "ISO8859_13", "ISO8859_14", "ISO8859_15", "ISO8859_MAX", "KOI8", "KOI8_U",
    "ALTERNATIVE", "BULGARIAN", "CP437", "CP850", "CP852", "CP855", "CP866", "CP874", "CP932",
    "CP936", "CP949", "CP950", "CP1250", "CP1251", "CP1252", "CP1253", "CP1254", "CP1255",
    "CP1256", "CP1257", "CP1258", "CP1361", "CP12_MAX", "UTF7", "UTF8", "EUC_JP", "UTF16BE",
    "UTF16LE", "UTF32BE", "UTF32LE", "MACROMAN", "MACJAPANESE", "MACCHINESETRAD", "MACKOREAN",
    "MACARABIC", "MACHEBREW", "MACGREEK", "MACCYRILLIC", "MACDEVANAGARI", "MACGURMUKHI",
    "MACGUJARATI", "MACORIYA", "MACBENGALI", "MACTAMIL", "MACTELUGU", "MACKANNADA",
    "MACMALAJALAM", "MACSINHALESE", "MACBURMESE", "MACKHMER", "MACTHAI", "MACLAOTIAN",
    "MACGEORGIAN", "MACARMENIAN", "MACCHINESESIMP", "MACTIBETAN", "MACMONGOLIAN", "MACETHIOPIC",
    "MACCENTRALEUR", "MACVIATNAMESE", "MACARABICEXT", "MACSYMBOL", "MACDINGBATS", "MACTURKISH",
    "MACCROATIAN", "MACICELANDIC", "MACROMANIAN", "MACCELTIC", "MACGAELIC", "MACKEYBOARD",
    "ISO2022_JP", "MAX", "MACMIN", "MACMAX", "GB2312", "BIG5", "SHIFT_JIS", "EUC_KR", "JOHAB",
    "VIETNAMESE",
};

// Entries 0..91 carry the toolkit's value of the constant of their name,
// which is the index minus one; the last eight are aliases.
const int arrayenc[kEncodingCount] = {
    -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 49, 88, 28, 30, 27, 29, 40, 39,
};

// EncodingOfCharset treats 0 as no number, since it fills most entries. Other numbers can repeat
// too: 178 stands at indexes 38 and 54.
const int charsetnumber[kEncodingCount] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   255, 0,   0,   0,   0,   222, 128, 134, 129, 136, 238, 204, 0,   161, 162, 177, 178, 186,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   178, 177, 161, 0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   238, 0,
    0,   0,   0,   162, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   134, 136, 128, 129, 0,   0,
};

int EncodingIndexByName(const wxString& name)
{
    for (int i = 0; i < kEncodingCount; ++i)
        if (name == sarrayenc[i])
            return i;
    return -1;
}

int EncodingValueByName(const wxString& name, int fallback)
{
    // The index is tested, not the value, because -1 is also the genuine value of "SYSTEM".
    int i = EncodingIndexByName(name);
    return i < 0 ? fallback : arrayenc[i];
}

wxString EncodingNameByValue(int value)
{
    // The aliases come last, so their names are never returned: value 28 stands at indexes 29 and
    // 94 and gives "CP936", not "GB2312".
    for (int i = 0; i < kEncodingCount; ++i)
        if (arrayenc[i] == value)
            return sarrayenc[i];
    return wxString();
}

int GetCharsetNumber(int encoding)
{
    for (int i = 0; i < kEncodingCount; ++i)
        if (arrayenc[i] == encoding)
            return charsetnumber[i];
    return 0;
}

// Takes a table index, not an encoding value, and the two differ by one: charsetnum(32) is 238,
// while GetCharsetNumber(32) matches index 33 and gives 204.
int charsetnum(int index)
{
    return index >= 0 && index < kEncodingCount ? charsetnumber[index] : 0;
}

int EncodingOfCharset(int charset, int fallback)
{
    // Without this test 0 would match index 0 and give -1, whatever the fallback.
    if (charset == 0)
        return fallback;
    for (int i = 0; i < kEncodingCount; ++i)
        if (charsetnumber[i] == charset)
            return arrayenc[i];
    return fallback;
}

wxString Code2SYMB(long long code)
{
    static const char kByType[22] = {'=', '.', '1', '/', '6', '3', '4', '5', '0', '+', '-',
                                     '#', '(', ')', '<', '>', ':', '`', '!', '?', ';', ','};
    // The table covers types 0 to 21, so 21 gives a comma and 22 already the underscore.
    if (code < 0 || code > 21)
        return "_";
    return wxString(kByType[code]);
}
