// Splitting UTF-8 text into its characters and decoding one of them, for the
// font tests and benchmarks (text up to three bytes a character).
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> Utf8Chars(const char* s)
{
    std::vector<std::string> out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p;) {
        int n = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
        out.emplace_back(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    return out;
}

inline unsigned DecodeUtf8(const std::string& s)
{
    auto b = reinterpret_cast<const unsigned char*>(s.data());
    if (b[0] < 0x80)
        return b[0];
    if (b[0] < 0xE0)
        return (b[0] & 0x1F) << 6 | (b[1] & 0x3F);
    return (b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F);
}
