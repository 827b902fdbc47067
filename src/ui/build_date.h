#pragma once
// The build date shown in the about box, as "YYYY-MM-DD".

#include <wx/string.h>

// The date the build embedded (kBuildDateText), as "%04d-%02d-%02d".
wxString GetBuildDate();

// Turns "month day year" (blank separated, runs of blanks count as one) into "%04d-%02d-%02d". The
// month is an English ("JAN".."DEC") or Polish ("STY".."GRU") abbreviation in any case; an unknown
// month gives month 0, a missing or non-numeric day or year gives 0.
wxString BuildDateFromText(const wxString& text);
