#pragma once
// Integers as decimal text, exactly as "%ld" and "%0*ld" print them, written
// straight into a string. The word lists print a number or more per word, and
// going through the format parser costs many times the digits themselves.

#include <wx/string.h>

#include <cstddef>

class DecimalDigits {
public:
    // The digits of `n`, at least `width` characters with zeros between the
    // sign and the digits (as "%0*ld"; a width of 0 is plain "%ld").
    explicit DecimalDigits(long n, int width = 0)
    {
        wchar_t* const end = m_buffer + kSize;
        m_start = end;
        unsigned long u = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
        do {
            *--m_start = static_cast<wchar_t>(L'0' + u % 10);
            u /= 10;
        } while (u != 0);
        const int sign = n < 0 ? 1 : 0;
        while (end - m_start + sign < width && m_start > m_buffer + 1)
            *--m_start = L'0';
        if (sign)
            *--m_start = L'-';
    }

    const wchar_t* data() const { return m_start; }
    size_t size() const { return static_cast<size_t>(m_buffer + kSize - m_start); }

    void AppendTo(wxString& out) const { out.append(data(), size()); }
    void PrependTo(wxString& out) const { out.insert(0, data(), size()); }
    wxString Text() const { return wxString(data(), size()); }

private:
    static constexpr int kSize = 40;
    wchar_t m_buffer[kSize];
    wchar_t* m_start;
};

// "%ld" of n.
inline wxString DecimalText(long n)
{
    return DecimalDigits(n).Text();
}
