#pragma once
// Conversions between the 8-bit text of a medium (code page 1250) and wxString.
// Every text that comes from a medium goes through FromMediumText; nothing else
// converts medium bytes to characters. Barcode data are bytes, not text: those
// are widened byte for byte with wxString::From8BitData instead.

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

// The reverse, for writers of medium files: characters outside code page 1250 become '?'.
std::string ToMediumText(const wxString& text);
