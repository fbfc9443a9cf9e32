// A fixed-width text field of the property records: holds at most Width-1 bytes, like the
// character arrays of the album file's records. Assigning a longer text cuts it at the last
// whole character that fits (UTF-8 aware), so a multibyte character is never split.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t Width>
class FixedText {
    static_assert(Width >= 1);

public:
    static constexpr std::size_t kWidth = Width;
    static constexpr std::size_t kCapacity = Width - 1;

    FixedText() { m_data[0] = '\0'; }
    FixedText(std::string_view text) { assign(text); }

    FixedText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    void assign(std::string_view text)
    {
        std::size_t n = text.size() < kCapacity ? text.size() : kCapacity;
        if (n < text.size()) {
            // Step back over UTF-8 continuation bytes so the cut falls on a character boundary.
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
                --n;
        }
        if (n > 0) // an empty view may carry a null pointer
            std::memcpy(m_data, text.data(), n);
        m_data[n] = '\0';
        m_size = n;
    }

    void clear() { assign({}); }

    const char* c_str() const { return m_data; }
    std::string str() const { return std::string(m_data, m_size); }
    std::string_view view() const { return std::string_view(m_data, m_size); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    operator std::string_view() const { return view(); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    char m_data[Width];
    std::size_t m_size = 0;
};
