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
    // pair again and again: a removed pair never joins its neighbours into a new one.
    wxString stripped;
    stripped.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar ch = *it;
        if (ch == kEscape) {
            if (++it == text.end()) {
                break;
            }
            continue;
        }
        if (ch == '\n' && !keepNewlines) {
            continue;
        }
        stripped += ch;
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
