#pragma once
// The day file of a cached document. The import stores a day file's name as its own folder's name,
// the platform separator and its file name ("2024-01/0005.day", or "ABC12345678/0005.day" for a day
// file lying directly in the unique-number folder). Every reader of a cached document (document
// view, document report, periodic report) finds the file through this one function.

#include <wx/string.h>

// The full path of the day file `storedName` of the medium in `mediumFolder` (the folder holding the
// identity file) whose unique number is `uniqueNumber`. Looks in the unique-number folder's
// subfolder named by the stored folder name, then directly in the unique-number folder when the
// stored folder name is the unique number, then for a day file of that folder and file name at any
// depth below the unique-number folder. Names are matched without regard to case. Empty when the
// stored name is not "<folder><separator><file>" of plain names (absolute, "..", "." or an empty
// part: it would leave the medium) or when no such file exists.
wxString DayFilePath(const wxString& mediumFolder, const wxString& uniqueNumber, const wxString& storedName);
