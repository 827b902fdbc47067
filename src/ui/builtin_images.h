#pragma once
// The images built into the program, looked up by their resource names: the window icons "frameicon"
// and "aaaaaaaaa" and the about-box logo "logo".

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

// Finds the built-in raw data named `name`: true with its bytes (owned by the program, never freed)
// and their count, false for an unknown name.
bool LoadRcdataResource(const wxString& name, const unsigned char** data, std::size_t* size);

// Decodes PNG bytes held in memory; an invalid bitmap when they do not decode. Needs the PNG image
// handler (registered at start-up).
wxBitmap BitmapFromPngData(const unsigned char* data, std::size_t size);

// The named built-in PNG as a bitmap; an invalid bitmap for an unknown name or undecodable data.
wxBitmap LoadBuiltinBitmap(const wxString& name);

// The main window's icon bundle: "frameicon" and "aaaaaaaaa"; an icon that does not load is left out.
wxIconBundle LoadMainWindowIcons();
