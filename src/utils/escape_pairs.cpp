// Measuring and removing printer escape pairs and control characters in printed lines.
#include "utils/escape_pairs.h"

#include <cwchar>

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
    // Position of the next character to remove (an ESC, or a newline when those go too).
    const auto nextRemoved = [&](std::size_t from) {
        if (keepNewlines) {
            const wchar_t* found = std::wmemchr(chars + from, kEscape, length - from);
            return found ? static_cast<std::size_t>(found - chars) : length;
        }
        while (from < length && chars[from] != kEscape && chars[from] != '\n') {
            ++from;
        }
        return from;
    };
    std::size_t removed = nextRemoved(0);
    if (removed == length) {
        return text;
    }
    wxString stripped;
    stripped.reserve(length);
    std::size_t runStart = 0;
    while (removed < length) {
        stripped.append(chars + runStart, removed - runStart);
        // The character after an ESC is styled and goes with it; an ESC at the end goes alone.
        runStart = chars[removed] == kEscape ? removed + 2 : removed + 1;
        removed = runStart < length ? nextRemoved(runStart) : length;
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
