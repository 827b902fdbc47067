#pragma once
// The check of a list filter's range against the stored media of a cash register, run before the
// documents list, the daily-reports list and the goods search are filled: no medium in the range
// stops the command; a range that reaches beyond the media, or media with partial data, are put
// to the user, who may move the range to the media or accept an incomplete list. Window-free: the
// questions and messages go through a ReportHost.

#include <wx/datetime.h>
#include <wx/string.h>

class ReportHost;

// Checks by dates (firstDate..lastDate against each medium's first and last date) and by numbers
// (firstNumber..lastNumber against its daily-report numbers), as asked; the range may be moved to
// the media when the user agrees. complete becomes true once the media could be listed, and false
// for every answer that leaves data out. Returns false when the command is to stop: the register
// cannot be read ("Błąd pamięci cache - kod: %d"), no medium overlaps the range, or the user
// declines to go on with partial media. Media whose dates are unknown overlap no date range.
bool CheckRangeInVolumes(const wxString& uniqnum, wxDateTime& firstDate, wxDateTime& lastDate, int& firstNumber,
                         int& lastNumber, bool byDates, bool byNumbers, bool& complete, ReportHost& host);
