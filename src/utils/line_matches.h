#pragma once
// Selecting printed lines with regular expressions (advanced syntax, case-insensitive).

#include <wx/string.h>

// True when line matches expression. Each distinct expression is compiled once per process and
// reused; the cache is shared between threads. An expression that does not compile logs
// "BLAD WEWNETRZNY: Błędny walidator rekordow: '<expression>'" at every call and gives false.
bool LineMatches(const wxString& expression, const wxString& line);
