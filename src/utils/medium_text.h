#pragma once
// Conversions between the 8-bit text of a medium (code page 1250) and wxString.
// Every text that comes from a medium goes through FromMediumText; nothing else
// converts medium bytes to characters. Barcode data are bytes, not text: those
// are widened byte for byte with wxString::From8BitData instead.

#include <array>
#include <cstddef>
#include <string>

#include <wx/string.h>

// Converts code page 1250 bytes to a wide string. ASCII bytes stay unchanged,
// a NUL byte ends the text, bytes that code page 1250 leaves undefined become U+FFFD.
// Thread-safe.
wxString FromMediumText(const char* data, std::size_t length);
inline wxString FromMediumText(const std::string& bytes) {
    return FromMediumText(bytes.data(), bytes.size());
}
// The same conversion into text, replacing its contents: once text has grown to fit, no
// allocation. For loops that convert many texts into one buffer.
void AssignFromMediumText(wxString& text, const char* data, std::size_t length);

// Upper case of medium text, the same on every machine whatever its locale: the ASCII letters and
// the letters of code page 1250 by a fixed table; every other character stays as it is.
namespace medium_text_detail {
constexpr std::size_t kUpperTableSize = 0x180;  // every letter of the code page lies below
extern const std::array<wchar_t, kUpperTableSize> kUpperTable;
}  // namespace medium_text_detail
inline wchar_t UpperMediumChar(wchar_t ch) {
    return static_cast<std::size_t>(ch) < medium_text_detail::kUpperTableSize
               ? medium_text_detail::kUpperTable[ch] : ch;
}
wxString UpperMediumText(const wxString& text);

// The reverse, for writers of medium files: characters outside code page 1250 become '?'.
std::string ToMediumText(const wxString& text);
