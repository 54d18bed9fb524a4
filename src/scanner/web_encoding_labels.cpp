// The labels of web encodings and the program's encodings that read them.

#include "scanner/web_encoding_labels.h"

#include <algorithm>

const char kUnreadPageEncoding[] = "REPLACEMENT";

namespace {

struct WebEncodingReading {
    std::string_view encoding;  // the Standard's name
    const char* name;           // the program's
};

// Where the system's converters of an encoding part, the one closer to the
// browsers' decoder is named: GB 18030 reads GBK's user areas as browsers
// do, which the system's CP936 does not; Big5-HKSCS reads the Hong Kong
// characters and the kana of Big5 as browsers do, which CP950 does not;
// CP932 and CP949 are the Windows forms that browsers read Shift_JIS and
// EUC-KR as.
constexpr WebEncodingReading kReadings[] = {
    {"utf-8", "UTF8"},
    {"ibm866", "CP866"},
    {"iso-8859-2", "ISO8859_2"},
    {"iso-8859-3", "ISO8859_3"},
    {"iso-8859-4", "ISO8859_4"},
    {"iso-8859-5", "ISO8859_5"},
    {"iso-8859-6", "ISO8859_6"},
    {"iso-8859-7", "ISO8859_7"},
    {"iso-8859-8", "ISO8859_8"},
    {"iso-8859-8-i", "ISO8859_8"},
    {"iso-8859-10", "ISO8859_10"},
    {"iso-8859-13", "ISO8859_13"},
    {"iso-8859-14", "ISO8859_14"},
    {"iso-8859-15", "ISO8859_15"},
    {"iso-8859-16", "ISO8859_16"},
    {"koi8-r", "KOI8"},
    {"koi8-u", "KOI8_U"},
    {"macintosh", "MACROMAN"},
    {"windows-874", "CP874"},
    {"windows-1250", "CP1250"},
    {"windows-1251", "CP1251"},
    {"windows-1252", "CP1252"},
    {"windows-1253", "CP1253"},
    {"windows-1254", "CP1254"},
    {"windows-1255", "CP1255"},
    {"windows-1256", "CP1256"},
    {"windows-1257", "CP1257"},
    {"windows-1258", "CP1258"},
    {"x-mac-cyrillic", "MACCYRILLIC"},
    {"gbk", "GB18030"},
    {"gb18030", "GB18030"},
    {"big5", "BIG5_HKSCS"},
    {"euc-jp", "EUC_JP"},
    {"iso-2022-jp", "ISO2022_JP"},
    {"shift_jis", "CP932"},
    {"euc-kr", "CP949"},
    {"utf-16be", "UTF16BE"},
    {"utf-16le", "UTF16LE"},
    {"x-user-defined", "X_USER_DEFINED"},
    {"replacement", kUnreadPageEncoding},
};

bool IsAsciiWhiteSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view WebEncodingOfLabel(const wxString& label)
{
    size_t first = 0, last = label.length();
    while (first < last && IsAsciiWhiteSpace(label[first]))
        ++first;
    while (last > first && IsAsciiWhiteSpace(label[last - 1]))
        --last;
    std::string key;
    for (size_t i = first; i < last; ++i) {
        const wxUniChar c = label[i];
        if (!c.IsAscii())
            return {};
        const char ascii = static_cast<char>(c.GetValue());
        key += ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
    }
    const auto labels = WebEncodingLabels();
    const auto it = std::ranges::lower_bound(labels, std::string_view(key), {}, &WebEncodingLabel::label);
    return it != labels.end() && it->label == key ? it->encoding : std::string_view();
}

wxString EncodingNameOfWebEncoding(std::string_view encoding)
{
    for (const WebEncodingReading& reading : kReadings)
        if (reading.encoding == encoding)
            return reading.name;
    return wxString();
}

wxString EncodingNameOfWebLabel(const wxString& label)
{
    const std::string_view encoding = WebEncodingOfLabel(label);
    return encoding.empty() ? wxString() : EncodingNameOfWebEncoding(encoding);
}
