#pragma once
// The header blocks the reports share: the list of a cash register's stored media, the warning
// that a list does not cover all the data asked for, and the device kind that decides how a
// cash register's unique number and report totals are shown. Window-free: they read the register
// (current folder) and tell the user through a ReportHost.

#include <wx/arrstr.h>
#include <wx/string.h>

class ReportHost;

// Appends the media block: "DOSTĘPNE NOŚNIKI DANYCH" centred, two lines per stored medium (number,
// medium and cache state, in short forms when the long ones make the line wider than 40; then
// the dates and daily-report numbers) and a rule of 40 '-'. Returns 0, or the register's error
// code after showing "Błąd pamięci cache - kod: %d"; then nothing is appended and the report goes
// on without the block.
int AddMediaHeader(const wxString& uniqnum, wxArrayString& lines, ReportHost& host);

// Appends nothing when complete; otherwise 40 '!', the spaced-out "DANE NIEKOMPLETNE" centred
// and 40 '!' again.
void AddIncompleteDataWarning(bool complete, wxArrayString& lines);

// The device kind of the cash register's medium `volumeid`, or of its first stored medium (lowest
// number) when volumeid is negative; 0 when there is no such medium or the register cannot be read.
int GetDeviceKind(const wxString& uniqnum, int volumeid = -1);
