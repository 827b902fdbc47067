#pragma once
// The locale of the program and of every tool and test binary.

// Character classes and multibyte conversions follow the environment's LC_CTYPE, or C.UTF-8 when
// that is the plain "C" or "POSIX" locale (a machine without LANG), so that wide texts convert to
// UTF-8 file names and output. The interface is Polish whenever the system has a Polish UTF-8
// locale, whatever the environment names: the messages of the C library and of GTK (LC_MESSAGES),
// dates, month names and the first day of the week (LC_TIME), and the toolkit's date formats
// (wxUILocale); a language list of the desktop (LANGUAGE) is then dropped, as it would override
// LC_MESSAGES. Every other category, numbers above all, stays "C", so no file, PDF operator, SQL
// text or amount ever depends on the locale. Call before anything else runs; calling it again
// applies the environment afresh.
void SetProgramLocale();

// The toolkit's own Polish texts (its "wxstd" catalog: stock buttons, file choosers, print preview).
// They need no Polish locale of the system. Call once the toolkit is initialised.
void LoadToolkitTranslations();
