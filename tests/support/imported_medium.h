#pragma once
// ImportMedium: adds a medium folder to the installation in the current folder with the program's
// own add (ZDVStorage::AddMedium), as the main window does,
// so that tests of the lists and reports work on caches the real import wrote.

#include <wx/arrstr.h>
#include <wx/string.h>

// Returns the worker's result; messages (may be null) receives the worker's messages.
int ImportMedium(const wxString& mediumFolder, wxArrayString* messages = nullptr);
