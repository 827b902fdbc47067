#pragma once
// Printer escape pairs in printed lines: ESC (0x1B) and the one character after it switch text
// styles ("W", "E", "B" bold double width, "4" italic, "_" underline, "e" larger, "d" double size,
// "!" a printout 56 characters wide). These helpers measure and strip them.

#include <wx/string.h>

constexpr wxChar kEscape = 0x1B;

// The pair that marks a printout 56 characters wide.
inline const wxString kWideMark = wxString(kEscape) + "!";

// Number of visible characters before position limit: an ESC and the character after it count
// nothing, every other character one. A limit of 0 or below gives 0.
int VisibleLength(const wxString& text, int limit);

// The text without its escape pairs (an ESC at the very end goes alone); unless keepNewlines,
// every "\n" is removed too.
wxString StripEscapes(const wxString& text, bool keepNewlines);

// The text without its characters below 32 (newlines, tabs, carriage returns, ESC).
wxString StripControlChars(const wxString& text);
