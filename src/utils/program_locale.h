#pragma once
// The locale of the program and of every test binary.

// Character classes and multibyte conversions follow the environment's LC_CTYPE, or C.UTF-8 when
// that is the plain "C" or "POSIX" locale (a machine without LANG), so that wide texts convert to
// UTF-8 file names and output; every other category, numbers above all, stays "C", so no number
// is ever written with a locale's decimal comma. Call before anything else runs.
void SetProgramLocale();
