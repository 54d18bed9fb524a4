#pragma once
// HTML's table of named character references, and the characters HTML
// reads the numeric references 128 to 159 as. The data is made by
// tools/make_html_references.py (scanner/html_references_table.cpp).

#include <span>
#include <string_view>

struct HtmlNamedReference {
    std::string_view name;  // without the ";"
    char32_t first;
    char32_t second;  // 0 when the name stands for one character
    bool legacy;      // the name also reads without a ";"
};

// Every name HTML knows, sorted by name (byte order, so capitals first).
std::span<const HtmlNamedReference> HtmlNamedReferences();

// The character a numeric reference of 128 to 159 stands for: the one of
// windows-1252 at that place ("&#150;" is U+2013), or the number itself
// where windows-1252 has none (129, 141, 143, 144, 157).
char32_t Windows1252Reference(char32_t value);

// The entry of the table for a name (without its ";"), or null.
const HtmlNamedReference* FindNamedReference(std::string_view name);
