// Measuring and removing printer escape pairs and control characters in printed lines.
#include "utils/escape_pairs.h"

int VisibleLength(const wxString& text, int limit) {
    int count = 0;
    const int length = static_cast<int>(text.length());
    for (int i = 0; i < limit && i < length; ++i) {
        if (text[i] == kEscape) {
            ++i;  // the styled character after ESC is not shown
        } else {
            ++count;
        }
    }
    return count;
}

wxString StripEscapes(const wxString& text, bool keepNewlines) {
    // One pass that removes the pairs left to right gives the same text as removing the first
    // pair again and again: a removed pair never joins its neighbours into a new one. The runs
    // between removed characters are appended whole (the decoder strips every item text).
    const wchar_t* chars = text.wx_str();
    const std::size_t length = text.length();
    wxString stripped;
    stripped.reserve(length);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t ch = chars[i];
        if (ch != kEscape && (ch != '\n' || keepNewlines)) {
            continue;
        }
        stripped.append(chars + runStart, i - runStart);
        if (ch == kEscape) {
            ++i;  // the styled character goes with its ESC
        }
        runStart = i + 1;
    }
    if (runStart < length) {
        stripped.append(chars + runStart, length - runStart);
    }
    return stripped;
}

wxString StripControlChars(const wxString& text) {
    wxString stripped;
    stripped.reserve(text.length());
    for (const wxUniChar ch : text) {
        if (ch.GetValue() >= 32) {
            stripped += ch;
        }
    }
    return stripped;
}
