#pragma once
// Making the toolkit lay out again what it has left unallocated.

#include <wx/window.h>

// Has the toolkit allocate `window`, everything shown in it and each container up to its top-level
// window again, top down, at their present sizes. A page first shown after the window got its size,
// or a part of a page that the page's own layout moved, asks for its place, but under a window
// manager that request can stop at a mark the toolkit left on one of the containers and never reach
// the window: the page then keeps no place at all (blank, or another page's controls drawn over the
// tabs), or its parts stay where they were drawn before, until the window is resized. Call after
// showing such a page or laying it out again.
void AllocateAgain(wxWindow* window);
