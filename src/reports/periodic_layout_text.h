#pragma once
// What both periodic-report layouts share: the texts of amounts, counts, net sums, the letters of
// exempt slots and the time of day; reading a daily report of a section, with its decode-failure message.

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

#include "medium/bcd.h"

class ReportHost;
struct ZDVStorageDocDesc;
struct dailyTotals;
struct documentRecord;

// The amount with 2 fraction digits and the process-wide decimal separator.
wxString PeriodicAmountText(const BcdWideAmount& amount);

// The count in decimal digits.
wxString PeriodicCountText(std::int64_t count);

// gross - tax.
BcdWideAmount PeriodicNet(const BcdWideAmount& gross, const BcdWideAmount& tax);

// The letters of the slots set in mask, each followed by suffix, joined by ",": "D,E", "DFV,EFV".
wxString SlotLetters(std::uint32_t mask, const wxString& suffix);

// "%H:%M" of a valid time, an empty text for an invalid one.
wxString PeriodicTimeText(const wxDateTime& time);

// "Błąd dekodowania danych raportu dobowego nr %d." (or "... dokumentu nr %d." for another row),
// caption "Błąd", error icon.
void ShowPeriodicDecodeError(ReportHost& host, bool dailyReport, int docnumber);

// Decodes a daily report's stored text into report and its totals into daily (ticket counts only
// for the long layout); false after the decode-failure message.
bool ReadSectionReport(const ZDVStorageDocDesc& row, bool longLayout, documentRecord& report, dailyTotals& daily,
                       ReportHost& host);
