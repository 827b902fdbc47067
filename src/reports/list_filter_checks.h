#pragma once
// Checks a list fill or a search runs on its filter besides the media range (range_in_volumes.h):
// the order of the two dates, and the question before a very long list; and the message of a list
// query that failed. Window-free: messages go through the ReportHost.

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

class ReportHost;

// False, after the error box "Błędna kolejność daty początkowej i końcowej", when first is later
// than last; true otherwise.
bool CheckDateOrder(const wxDateTime& first, const wxDateTime& last, ReportHost& host);

// Lists of more rows than this ask before they are filled.
constexpr std::int64_t kLargeListRows = 100000;

// The question before filling a list of count rows (caption "Ostrzeżenie/Pytanie").
wxString LargeListQuestion(std::int64_t count);

// The error box "Błąd pobierania danych - kod: %d. " of a list query that returned result.
void ShowQueryError(ReportHost& host, int result);
