#pragma once
// SharedText: an immutable text whose copies share one buffer. The rows of a year's lists name the
// day file they come from, a few hundred names for hundreds of thousands of rows: each row holds a
// pointer to its name instead of a copy of it. It converts to a const wxString& and is read like one;
// assigning a new text replaces the pointer and leaves the other copies as they were.

#include <memory>

#include <wx/string.h>

class SharedText {
public:
    SharedText() = default;
    SharedText(const wxString& text)  // NOLINT: converts like a wxString
        : m_text(text.empty() ? nullptr : std::make_shared<const wxString>(text)) {}
    SharedText(const char* text) : SharedText(wxString(text)) {}     // NOLINT
    SharedText(const wchar_t* text) : SharedText(wxString(text)) {}  // NOLINT

    operator const wxString&() const { return Text(); }  // NOLINT
    const wxString& Text() const { return m_text ? *m_text : Empty(); }
    bool empty() const { return !m_text; }

private:
    static const wxString& Empty() {
        static const wxString empty;
        return empty;
    }

    std::shared_ptr<const wxString> m_text;  // null for an empty text
};
