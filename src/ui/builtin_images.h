#pragma once
// The images built into the program, looked up by their resource names: the window icons "frameicon"
// and "aaaaaaaaa" and the about-box logo "aboutlogo".

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

// The named built-in PNG as a bitmap; an invalid bitmap for an unknown name or undecodable data.
// Needs the PNG image handler (registered at start-up).
wxBitmap LoadBuiltinBitmap(const wxString& name);

// The main window's icon bundle: "frameicon" and "aaaaaaaaa"; an icon that does not load is left out.
wxIconBundle LoadMainWindowIcons();
