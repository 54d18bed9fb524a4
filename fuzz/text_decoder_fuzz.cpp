// The text decoder on any bytes in any encoding of the table, or one a web
// page may name that the table lacks, fed as the scanner feeds it: pieces of
// a fixed size, the bytes of an unfinished character carried into the next
// piece. The first byte picks the encoding, the second the piece size.
// Checked: no byte is left over at the end, no count goes beyond its buffer,
// every code point is a Unicode one, and, where the bytes are not read as
// Latin-1 after an automatic guess (which looks at the first piece only),
// the pieces give what the whole gives.

#include "app/encodings.h"
#include "fuzz_support.h"
#include "scanner/text_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "text decoder: %s\n", what);
    std::abort();
}

void CheckCodes(const int32_t* codes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (codes[i] < 0 || codes[i] > 0x10FFFF)
            Fail("a code point outside Unicode");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Encodings of web pages that the table lacks: the program's names for
    // them, as EncodingNameOfWebEncoding gives them.
    static const char* const webOnly[] = {"GB18030", "BIG5_HKSCS", "ISO8859_16", "X_USER_DEFINED"};
    const size_t pick = data[0];
    const size_t webCount = sizeof webOnly / sizeof webOnly[0];
    const wxString name = pick < kEncodingCount              ? wxString(sarrayenc[pick])
                          : pick < kEncodingCount + webCount ? wxString(webOnly[pick - kEncodingCount])
                                                             : wxString("NO_SUCH_NAME");
    const size_t piece = 16 + data[1];
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);

    TextDecoder pieces;
    pieces.Begin(name);
    std::vector<int32_t> decoded;
    std::vector<uint8_t> held;
    size_t next = 0;
    for (;;) {
        const size_t take = std::min(piece - held.size(), input.size() - next);
        held.insert(held.end(), input.begin() + next, input.begin() + next + take);
        next += take;
        const bool final = next == input.size();
        if (held.empty())
            break;
        // Exactly the room the decoder is promised, so the sanitizer sees
        // any code point written past it.
        std::vector<int32_t> out(held.size());
        size_t produced = 0;
        const size_t used = pieces.Decode(held.data(), held.size(), final, out.data(), produced);
        if (used > held.size() || produced > held.size())
            Fail("more bytes used or code points made than the piece holds");
        CheckCodes(out.data(), produced);
        decoded.insert(decoded.end(), out.begin(), out.begin() + produced);
        held.erase(held.begin(), held.begin() + used);
        if (final) {
            if (!held.empty())
                Fail("bytes left over at the end of the input");
            break;
        }
        if (used == 0 && produced == 0 && held.size() == piece)
            Fail("a full piece gives nothing");
    }

    TextDecoder whole;
    whole.Begin(name);
    const std::vector<int32_t> all = whole.DecodeWhole(input);
    CheckCodes(all.data(), all.size());
    if (!pieces.ReadAsLatin1() && !whole.ReadAsLatin1() && all != decoded)
        Fail("the pieces give another text than the whole");
    return 0;
}
