#pragma once
// A text buffer that keeps its storage between uses, for the parts of words
// and collation keys the readers build symbol by symbol.

#include <wx/string.h>

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

class WideBuffer {
public:
    void Clear() { m_size = 0; }
    size_t Size() const { return m_size; }
    const wchar_t* Data() const { return m_data.data(); }

    // One five-digit group of a collation key ("%05d"; longer numbers in full).
    void Group(long n)
    {
        if (n < 0 || n > 99999) {
            Append(wxString::Format("%05ld", n));
            return;
        }
        wchar_t* p = Reserve(5);
        for (int k = 4; k >= 0; --k) {
            p[k] = static_cast<wchar_t>(L'0' + n % 10);
            n /= 10;
        }
        m_size += 5;
    }
    void Append(const wchar_t* text, size_t length)
    {
        if (length == 1 && m_size < m_data.size())
            m_data[m_size++] = text[0];
        else
            AppendMany(text, length);
    }
    void Append(const wxString& text) { Append(text.wc_str(), text.length()); }
    void Append(const int32_t* codes, size_t length)
    {
        if (length == 1 && m_size < m_data.size())
            m_data[m_size++] = static_cast<wchar_t>(codes[0]);
        else
            AppendMany(codes, length);
    }
    void Append(const WideBuffer& other) { Append(other.Data(), other.Size()); }
    // Takes back the last n characters.
    void Shrink(size_t n) { m_size -= n; }
    // Room for n more characters at the end, to be written by the caller.
    wchar_t* Extend(size_t n)
    {
        wchar_t* p = Reserve(n);
        m_size += n;
        return p;
    }
    void CopyTo(wxString& text) const { text.assign(m_data.data(), m_size); }

private:
    [[gnu::noinline]] void AppendMany(const wchar_t* text, size_t length)
    {
        if (length == 0)
            return;  // an empty buffer's data may be null, which memcpy must not see
        std::memcpy(Reserve(length), text, length * sizeof(wchar_t));
        m_size += length;
    }
    [[gnu::noinline]] void AppendMany(const int32_t* codes, size_t length)
    {
        wchar_t* p = Reserve(length);
        for (size_t k = 0; k < length; ++k)
            p[k] = static_cast<wchar_t>(codes[k]);
        m_size += length;
    }
    wchar_t* Reserve(size_t more)
    {
        if (m_size + more > m_data.size())
            m_data.resize(2 * (m_size + more) + 32);
        return m_data.data() + m_size;
    }

    std::vector<wchar_t> m_data;
    size_t m_size = 0;
};
