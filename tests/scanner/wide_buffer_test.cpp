// The readers' text buffer: appending an empty buffer (as a word key of an
// empty word does) is a plain no-op, also before the buffer has storage.
// Without the check the sanitizer configuration reports a null pointer
// handed to memcpy here.

#include "scanner/wide_buffer.h"

#include <gtest/gtest.h>

TEST(WideBuffer, AppendingNothingChangesNothing)
{
    WideBuffer empty, buffer;
    buffer.Append(empty);
    buffer.Append(static_cast<const wchar_t*>(nullptr), 0);
    EXPECT_EQ(buffer.Size(), 0u);
    buffer.Append(L"ab", 2);
    buffer.Append(empty);
    wxString text;
    buffer.CopyTo(text);
    EXPECT_EQ(text, "ab");
}
