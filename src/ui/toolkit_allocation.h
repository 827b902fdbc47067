#pragma once
// Making the toolkit lay out again what it has left unallocated.

#include <wx/toplevel.h>

// Has the toolkit allocate `window` and everything shown in it again, top down, at its present size.
// A page first shown after the window got its size asks for its place, but under a window manager
// that request can stop at a mark the toolkit left on one of its containers and never reach the
// window: the page then keeps no place at all (blank, or another page's controls drawn over the
// tabs) until the window is resized. Call after showing such a page.
void AllocateAgain(wxTopLevelWindow* window);
