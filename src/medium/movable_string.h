#pragma once
// MovableString: a wxString that moves by swapping. wxString 3.2 has no move constructor, so a
// std::vector of records would copy every text each time it grows; the texts of decoded records
// use this type instead. It converts to and from wxString freely and is used like one.

#include <utility>

#include <wx/string.h>

class MovableString : public wxString {
public:
    MovableString() = default;
    MovableString(const MovableString&) = default;
    MovableString& operator=(const MovableString&) = default;
    // Most texts of a record are empty: moving one leaves both as they were, without a swap.
    MovableString(MovableString&& other) noexcept {
        if (!other.empty()) {
            swap(other);
        }
    }
    MovableString& operator=(MovableString&& other) noexcept {
        if (!empty() || !other.empty()) {
            swap(other);
        }
        return *this;
    }
    ~MovableString() = default;

    MovableString(const wxString& text) : wxString(text) {}  // NOLINT: converts like a wxString
    MovableString(wxString&& text) noexcept { swap(text); }  // NOLINT
    MovableString(const char* text) : wxString(text) {}      // NOLINT
    MovableString(const wchar_t* text) : wxString(text) {}   // NOLINT
    MovableString& operator=(const wxString& text) {
        wxString::operator=(text);
        return *this;
    }
    MovableString& operator=(wxString&& text) noexcept {
        swap(text);
        return *this;
    }
    MovableString& operator=(const char* text) {
        wxString::operator=(text);
        return *this;
    }
    MovableString& operator=(const wchar_t* text) {
        wxString::operator=(text);
        return *this;
    }
};
