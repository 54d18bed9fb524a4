#!/usr/bin/env python3
"""Writes src/scanner/html_references_table.cpp, the data behind
src/scanner/html_references.h:

- HTML's named character references, from python3's html.entities.html5
  (the table of the HTML standard: 2,231 keys, that is 2,125 names with ";"
  and 106 legacy names that also read without it), one entry a name, sorted
  by name, a legacy name marked;
- the characters of the numeric references 128 to 159, from python3's
  windows-1252 codec (the five places it leaves empty stay as they are).

Run from the source folder, then commit the file it writes:

    python3 tools/make_html_references.py
"""

import codecs
import html.entities
import os
import sys

from table_lines import lines

OUT = os.path.join("src", "scanner", "html_references_table.cpp")

HEAD = """\
// Made by tools/make_html_references.py from python3's html.entities.html5
// and windows-1252 codec; do not edit by hand, run the script again.

#include "scanner/html_references.h"

#include <algorithm>
#include <iterator>

namespace {

// clang-format off
constexpr HtmlNamedReference kNames[] = {
"""

TAIL = """\
};

constexpr char32_t kWindows1252[32] = {
%s
};
// clang-format on

static_assert(std::size(kNames) == %d);
static_assert(std::ranges::is_sorted(kNames, {}, &HtmlNamedReference::name));

}  // namespace

std::span<const HtmlNamedReference> HtmlNamedReferences()
{
    return kNames;
}

char32_t Windows1252Reference(char32_t value)
{
    return value >= 0x80 && value <= 0x9F ? kWindows1252[value - 0x80] : value;
}
"""


def names():
    table = html.entities.html5
    out = []
    for key in table:
        if not key.endswith(";"):
            if table[key + ";"] != table[key]:
                sys.exit("legacy name %s differs from %s;" % (key, key))
            continue
        name = key[:-1]
        if not name.isascii() or not name.isalnum():
            sys.exit("name %r is not letters and digits" % key)
        chars = [ord(c) for c in table[key]]
        if not 1 <= len(chars) <= 2:
            sys.exit("name %r stands for %d characters" % (key, len(chars)))
        second = chars[1] if len(chars) == 2 else 0
        out.append((name, chars[0], second, name in table))
    return sorted(out)


def windows1252():
    out = []
    for byte in range(0x80, 0xA0):
        try:
            out.append(ord(codecs.decode(bytes([byte]), "cp1252")))
        except UnicodeDecodeError:
            out.append(byte)
    return out


def main():
    entries = names()
    items = ['{"%s", 0x%X, %s, %s},' % (n, a, "0x%X" % b if b else "0", "true" if legacy else "false")
             for n, a, b, legacy in entries]
    code = HEAD + lines(items, "    ") + "\n"
    code += TAIL % (lines(["0x%X," % c for c in windows1252()], "    "), len(entries))
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(code)
    print("%s: %d names, %d legacy" % (OUT, len(entries), sum(e[3] for e in entries)))


if __name__ == "__main__":
    main()
