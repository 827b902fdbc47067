#pragma once
// Display forms of a medium's identity and state: the cash register's unique number, the group of
// a device kind, and the Polish texts of the medium and cache states.

#include <cstdint>

#include <wx/string.h>

// Group of a device kind: 1 for 12..25, 28, 29, 30; 3 for 26, 31; 9 for 32, 37, 42, 43, 44;
// 11 for 33, 36; 13 for 34, 35, 38..41, 45; 0 for every other kind.
int DeviceKindGroup(int kind);

// True for the device kinds whose daily reports the periodic report copies in its long layout
// (12 to 26 and 28 to 45); every other kind prints short daily reports.
bool HasLongDailyReports(int kind);

// Display form of a unique number "<base32>[.<suffix>]": for kinds of 12 and more (but not 256)
// the base-32 part becomes 10 decimal digits; a suffix is put in front, followed by a blank.
wxString FormatUniqueNumber(const wxString& uniqueNumber, int kind);

// Base-32 digits "0".."9", "A".."V" (upper case only) to a number; trailing white space is
// ignored, other characters are not checked and the sum wraps on overflow.
std::uint64_t ParseBase32(const wxString& text);

// Decimal digits of n without leading zeros (none for 0), left-padded with "0" to width.
wxString FormatZeroPadded(std::uint64_t n, int width);

// Medium state 0 open, 1 closed, 2 closed in emergency; other values give an empty text.
wxString VolumeStateText(int state, bool shortForm);

// Cache state 0 not loaded, 1 loaded, 2 partial data; other values give an empty text.
wxString CacheStateText(int state, bool shortForm);
