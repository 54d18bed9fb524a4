#pragma once
// The names a web page may give its encoding, read as browsers read them:
// every label of the Encoding Standard ("latin1", "x-sjis", "ks_c_5601-1987"
// ...) with the encoding it stands for, and the program's encoding that
// reads each such encoding. The labels are made by
// tools/make_web_encoding_labels.py (scanner/web_encoding_labels_table.cpp).

#include <wx/string.h>

#include <span>
#include <string_view>

struct WebEncodingLabel {
    std::string_view label;     // in lower case
    std::string_view encoding;  // the Standard's name: "windows-1252", "gbk"
};

// Every label browsers know, sorted.
std::span<const WebEncodingLabel> WebEncodingLabels();

// The encoding a label stands for ("windows-1252" for " ISO-8859-1 "):
// letter case and white space around it do not count. Empty for a label
// browsers do not know.
std::string_view WebEncodingOfLabel(const wxString& label);

// The name the program gives the encoding of a page that is not to be read
// at all: browsers read a page in one of the encodings they no longer
// decode (ISO-2022-KR, HZ-GB-2312 ...) as no text.
extern const char kUnreadPageEncoding[];

// The program's name of the encoding that reads a web encoding as a browser
// does: "CP1252" for "windows-1252", "CP866" for "ibm866", "GB18030" for
// "gbk" (a browser reads both through GB 18030), "BIG5_HKSCS" for "big5"
// (with the Hong Kong characters, as in a browser), kUnreadPageEncoding for
// "replacement"; empty for a name that is no web encoding.
wxString EncodingNameOfWebEncoding(std::string_view encoding);

// Both in one: the program's encoding of a label; empty for a label
// browsers do not know.
wxString EncodingNameOfWebLabel(const wxString& label);
