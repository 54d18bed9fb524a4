#include "vocabulary/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The digits written without the format parser must be what the toolkit's
// Format prints, sign and zero padding included.
TEST(DecimalText, PrintsAsTheFormatDoes)
{
    const long values[] = {0, 7, -5, 42, 99999, 100000, 1234567, -12345, -123456, LONG_MAX, LONG_MIN};
    const int widths[] = {0, 1, 5, 8};
    for (long v : values) {
        EXPECT_EQ(DecimalText(v), wxString::Format("%ld", v)) << v;
        for (int w : widths)
            EXPECT_EQ(DecimalDigits(v, w).Text(), wxString::Format("%0*ld", w, v)) << v << " width " << w;
    }
}

TEST(DecimalText, AppendsAndPrependsInPlace)
{
    wxString s = "ab";
    DecimalDigits(12, 5).AppendTo(s);
    DecimalDigits(-3, 5).PrependTo(s);
    EXPECT_EQ(s, "-0003ab00012");
}

}  // namespace
