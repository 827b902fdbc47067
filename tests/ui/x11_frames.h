#pragma once
// Where the X server shows top-level windows: found by title, measured with the frame a window
// manager put around them, read on a connection of its own (never from the toolkit's idea of it).

#include <optional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

// True when a window manager manages the screen (it announces itself on the root window).
bool WindowManagerRunning();

// The outer rectangle on the screen (frame and title bar of the window manager included) of the
// viewable top-level window titled `title`; none when no such window is shown.
std::optional<wxRect> ShownFrameRect(const wxString& title);

// The rectangle on the screen of the inside of the viewable top-level window titled `title`: what the
// program draws in, without the window manager's frame; none when no such window is shown.
std::optional<wxRect> ShownInsideRect(const wxString& title);

// The whole screen as the X server has it.
wxRect ScreenRect();

// "WxH+X+Y", for messages.
std::string Describe(const wxRect& rect);

// The window titled `title` shows centred on `owner` (a screen rectangle), moved into the work area
// as far as it does not fit there; `seen` tells where it was. Centring divides by two, and under a window manager the toolkit's idea
// of a frame's height may differ by a few pixels from the frame the manager drew: a few pixels off
// count as centred.
bool ShownCentredOn(const wxString& title, const wxRect& owner, std::string& seen);
