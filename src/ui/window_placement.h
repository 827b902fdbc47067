#pragma once
// Placing top-level windows where the user looks: a dialog centred on the window it belongs to, the
// main window where it was or centred on the work area. Under a window manager GTK maps a new
// window at the screen's corner with "program specified location" set, whatever position it was
// given before; the manager honours that corner and reports it back. The window is therefore put
// where it belongs once more when the manager has placed it, which also works where it honoured the
// position from the start (then nothing moves) and with no manager at all (the position holds).

#include <functional>

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

// `rect` moved into `area` as far as it fits (its top-left corner stays inside when it is larger
// than the area).
wxRect MovedInto(const wxRect& rect, const wxRect& area);

// The rectangle of `size` centred on `owner`, moved into `area` as far as it fits.
wxRect CentredOn(const wxRect& owner, const wxSize& size, const wxRect& area);

// The work area of the display that shows the middle of `rect` (the primary display's when none).
wxRect WorkAreaAt(const wxRect& rect);

// Puts `window` at `where()` (its outer rectangle, decorations counted) when the window manager has
// placed and framed it after it is shown, and again while the manager reports another rectangle, a
// few times at most. `where` is asked each time, so it may follow the decorations the manager has
// added. Nothing is judged before the toolkit knows the frame: until then its outer rectangle is only
// the inside one. Ends once the window stands where it belongs; a later move by the user is the
// user's. With no window manager running, or one that tells no frame, nothing is done: the window
// stays where the program put it, and every move is the program's or the user's.
void PlaceWhenShown(wxTopLevelWindow* window, std::function<wxRect()> where);

// Makes the window's first show map it at the position it was given. The toolkit otherwise defers
// that show until the window manager has told the size of its frame, and then maps the window
// before it has asked the X server for its position and size: the manager puts it at the screen's
// corner at its least size, and the toolkit's own size request follows. Shown the ordinary way, the
// X window has its rectangle before it is mapped, the frame not counted yet (PlaceWhenShown
// corrects the size once it is known). Call before the window is first shown.
void MapAtGivenPosition(wxTopLevelWindow* window);

// PlaceWhenShown centred on the window's owner (its top-level parent) at the window's size, inside
// the owner's work area; a window without owner is centred on the work area.
void CentreOnOwnerWhenShown(wxTopLevelWindow* window);
