#pragma once
// Appending one code point as UTF-8 where texts are assembled byte by byte, faster than converting
// whole strings.

#include <string>

// Appends the UTF-8 bytes of code point c to bytes; returns how many were appended.
inline int AppendUtf8(std::string& bytes, char32_t c) {
    if (c < 0x80) {
        bytes.push_back(static_cast<char>(c));
        return 1;
    }
    if (c < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | c >> 6));
        bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        return 2;
    }
    if (c < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | c >> 12));
        bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        return 3;
    }
    bytes.push_back(static_cast<char>(0xF0 | (c >> 18 & 0x07)));
    bytes.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    return 4;
}
