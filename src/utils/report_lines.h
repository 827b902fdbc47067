#pragma once
// Fixed-width report lines: centring, label/value justification, separator lines, the
// spaced-out form of bold double-width text and the VAT-rate letters. Reports are lists of lines 40 characters wide
// (56 for wide printouts). Every function takes its texts by value and keeps no state.

#include <wx/arrstr.h>
#include <wx/string.h>

// The VAT-rate letter of a slot or rate index: 'A' + slot.
wxChar VatRateLetter(int slot);

// Appends every line of source to target, in order; returns target.
wxArrayString& AppendLines(wxArrayString& target, const wxArrayString& source);

// Every line followed by "\n", concatenated; an empty array gives an empty text.
wxString JoinLines(const wxArrayString& lines);

// The text centred on 40 columns (CentreText with width 40).
wxString Centre40(const wxString& text);

// A text shorter than width gets (width - length) / 2 blanks in front; a longer one is unchanged.
wxString CentreText(const wxString& text, int width);

// Label and value filling exactly width characters when length(label) + length(value) + 1 is
// below width; otherwise label + " " + value, or the label alone when the value is empty.
wxString JustifyPair(const wxString& label, const wxString& value, int width);

// "- " repeated width / 2 times (width 40 gives 40 characters ending in a blank).
wxString SeparatorLine(int width);

// Appends SeparatorLine(width) to lines.
void AddSeparatorLine(wxArrayString& lines, int width);

// Number of lines that are not separator lines (do not start with six "- " pairs).
int CountNonSeparatorLines(const wxArrayString& lines);

// The first n characters unchanged, then every further character followed by one blank.
wxString SpaceOut(const wxString& text, int n);

// A line too long for a column of width characters (below 1 counts as 1) in pieces that fit: each
// cut at the last blank that lets the piece fit (the blank itself is dropped), or inside a word
// longer than the column. A line that fits, or an empty one, is the only piece.
wxArrayString WrapLine(const wxString& text, int width);
