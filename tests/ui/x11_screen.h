#pragma once
// Reading what the display shows now, straight from the X server.

#include <wx/gdicmn.h>
#include <wx/image.h>

// The pixels of `area` (screen coordinates, clipped to the screen) as the server shows them at
// the moment of the call. Read on a connection of its own: the toolkit's screen DC reads through a
// cairo surface of the root window that GDK keeps for the process, and that surface can go on
// handing back an old frame of the screen. An invalid image when the display cannot be read.
wxImage ReadScreenArea(const wxRect& area);

// The rectangle of X window `window` (an XWindowId) on the screen; empty when there is no such window.
wxRect WindowScreenRect(unsigned long window);

// True when `picture` holds more than one colour: a window that its program has not drawn yet shows
// one (black, or its background).
bool ShowsMoreThanOneColour(const wxImage& picture);
