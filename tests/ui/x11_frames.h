#pragma once
// Where the X server shows top-level windows: found by title, measured with the frame a window
// manager put around them, read on a connection of its own (never from the toolkit's idea of it).

#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

// True when a window manager manages the screen (it announces itself on the root window).
bool WindowManagerRunning();

// The outer rectangle on the screen (frame and title bar of the window manager included) of the
// viewable top-level window titled `title`; none when no such window is shown.
std::optional<wxRect> ShownFrameRect(const wxString& title);
