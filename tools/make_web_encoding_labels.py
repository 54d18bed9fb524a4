#!/usr/bin/env python3
"""Writes src/scanner/web_encoding_labels_table.cpp, the data behind
src/scanner/web_encoding_labels.h: every label a browser reads as the name
of an encoding, with the encoding it stands for, as the Encoding Standard's
table of labels gives them.

The table comes from Debian's python3-webencodings (webencodings/labels.py),
with the changes the Standard has made to it since that table was made:
the labels it has added since, and the encodings it no longer reads
(hz-gb-2312, iso-2022-kr), whose labels now stand for "replacement", the
encoding of a page that is not to be read. Each change is checked against
the package's table, so that a newer package that has it already is fine.

Run from the source folder, then commit the file it writes:

    apt-get install python3-webencodings
    python3 tools/make_web_encoding_labels.py
"""

import os
import sys

from table_lines import lines

sys.path.append("/usr/lib/python3/dist-packages")
from webencodings.labels import LABELS  # noqa: E402

OUT = os.path.join("src", "scanner", "web_encoding_labels_table.cpp")

# The Standard's labels that the package's table lacks or maps otherwise.
CHANGES = {
    "unicode11utf8": "utf-8",
    "unicode20utf8": "utf-8",
    "x-unicode20utf8": "utf-8",
    "koi8-ru": "koi8-u",
    "ms932": "shift_jis",
    "unicodefffe": "utf-16be",
    "csunicode": "utf-16le",
    "iso-10646-ucs-2": "utf-16le",
    "ucs-2": "utf-16le",
    "unicode": "utf-16le",
    "unicodefeff": "utf-16le",
    "csiso2022kr": "replacement",
    "hz-gb-2312": "replacement",
    "iso-2022-cn": "replacement",
    "iso-2022-cn-ext": "replacement",
    "iso-2022-kr": "replacement",
    "replacement": "replacement",
}

HEAD = """\
// Made by tools/make_web_encoding_labels.py from the Encoding Standard's
// table of labels (Debian's python3-webencodings, with the Standard's later
// changes); do not edit by hand, run the script again.

#include "scanner/web_encoding_labels.h"

#include <algorithm>
#include <iterator>

namespace {

// clang-format off
constexpr WebEncodingLabel kLabels[] = {
"""

TAIL = """\
};
// clang-format on

static_assert(std::size(kLabels) == %d);
static_assert(std::ranges::is_sorted(kLabels, {}, &WebEncodingLabel::label));

}  // namespace

std::span<const WebEncodingLabel> WebEncodingLabels()
{
    return kLabels;
}
"""


def labels():
    table = dict(LABELS)
    encodings = set(table.values()) | {"replacement"}
    for label, encoding in CHANGES.items():
        if encoding not in encodings:
            sys.exit("change %s -> %s names no encoding of the table" % (label, encoding))
        table[label] = encoding
    # No encoding the Standard no longer reads keeps a label.
    for label, encoding in table.items():
        if encoding in ("hz-gb-2312", "iso-2022-kr"):
            sys.exit("label %s still stands for %s" % (label, encoding))
        if label != label.strip().lower() or not label.isascii() or '"' in label:
            sys.exit("label %r is not a lower-case ASCII word" % label)
    return sorted(table.items())


def main():
    entries = labels()
    items = ['{"%s", "%s"},' % (label, encoding) for label, encoding in entries]
    code = HEAD + lines(items, "    ") + "\n" + TAIL % len(entries)
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(code)
    print("%s: %d labels of %d encodings" % (OUT, len(entries), len({e for _, e in entries})))


if __name__ == "__main__":
    main()
