#pragma once
// Locating a medium before one of its day files is read: the folder the register stores for the
// medium is checked first, then, while the folder holds no medium or another one, the user is asked
// in "Sprawdź nośnik" to pick another folder, to look again or to give up. A folder picked that way
// is stored in the register. Main thread only; the questions are modal.

#include <wx/string.h>

class wxWindow;

// The filter of every choice of a medium's identity file; on this platform the filter is
// case-sensitive and media name the file "VARNEX.DAT".
extern const char* const kMediumFileWildcard;

// The text of "Sprawdź nośnik" for `folder`: "W lokalizacji:\n[<folder>]\n" followed by
// "nie odnaleziono poprawnego nośnika danych" when the folder holds no readable medium
// (identifyResult not 0), otherwise by the wanted and the found medium, each with its cash
// register's unique number in display form for its device kind.
wxString MediumNotFoundMessage(const wxString& folder, int identifyResult, const wxString& wantedUniqueNumber,
                               int wantedMedium, int wantedKind, const wxString& foundUniqueNumber, int foundMedium,
                               int foundKind);

// Makes `mediaFolder` the folder of medium `mediumNumber` of cash register `uniqueNumber`: starts
// from the register's stored folder (or mediaFolder when none is stored) and asks the user
// ("Sprawdź nośnik" and the file choice through GetUserDialogs, parent `parent`) until the folder holds
// that medium or the user presses "Anuluj". True when found; the register then stores the folder
// only when the user picked it, waiting under the progress dialog (RunUnderProgress) for another
// process's add or delete; a failure to store it, or the wait given up with "Przerwij", is shown to
// the user. mediaFolder keeps the folder last checked, also on false.
bool LocateMediumFolder(const wxString& uniqueNumber, int mediumNumber, wxString& mediaFolder, wxWindow* parent);
