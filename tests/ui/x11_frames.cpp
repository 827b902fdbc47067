// Top-level windows as the X server shows them (see x11_frames.h).
#include "ui/x11_frames.h"

// Before Xlib, whose macros (None, Status) clash with the toolkit's names.
#include <wx/display.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>


namespace {

// Pixels by which a frame's centre may miss the owner's centre and still count as centred. Both
// centres come from integer halves of the sizes, so each can be off by one.
constexpr int kCentringSlack = 3;

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// The values of a window's property of `type` in 32-bit items (longs in Xlib); empty when absent.
std::vector<long> LongProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Reads up to 64 items from offset 0 and leaves the property in place. The result counts only
    // when the server returned data in 32-bit format, so a missing property, one of another type,
    // or an 8- or 16-bit one gives an empty vector. Xlib returns 32-bit items as longs, which is
    // why the buffer is read as long even where long is 64 bits.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    // Freed whenever the server handed back a buffer, also when the format check rejected it, so
    // no path keeps it.
    if (data != nullptr) XFree(data);
    return values;
}

// Reads only _NET_WM_NAME as UTF8_STRING, at most 1024 32-bit units from the start. It needs 8-bit
// format and otherwise gives an empty string, so a window named only through WM_NAME never matches
// a title.
std::string Utf8Name(Display* display, Window window) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8) {
        // For format 8, count is the number of bytes, so the name is taken by length rather than
        // up to a terminator.
        name.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    return name;
}

// The viewable window titled `title` at or below `window`, depth first.
Window FindTitled(Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes;
    // A viewable window has all its ancestors mapped, so an unviewable window ends the search of
    // its whole subtree. A failed attribute query also gives None.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return None;
    // A window is tested before its children, so a titled parent wins over a titled descendant.
    if (Utf8Name(display, window) == title) return window;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return None;
    Window found = None;
    // The loop stops at the first child whose subtree matches. XQueryTree lists children bottom of
    // the stack first, so among siblings the lowest-stacked match is returned.
    for (unsigned int i = 0; i < count && found == None; ++i) found = FindTitled(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

bool WindowManagerRunning() {
    // Each call opens its own connection to the default display, and the unique_ptr closes it on
    // every return.
    DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return false;
    // Only whether the root window carries a window id in the property is checked, not whether
    // that window exists.
    return !LongProperty(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                .empty();
}

namespace {

// The inside of the window titled `title` on the screen, and what the window manager's frame adds to
// its left, right, top and bottom.
std::optional<std::pair<wxRect, std::vector<long>>> ShownWindow(const wxString& title) {
    DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return std::nullopt;
    const Window root = DefaultRootWindow(display.get());
    const Window window = FindTitled(display.get(), root, title.utf8_string());
    if (window == None) return std::nullopt;
    XWindowAttributes attributes;
    // The translation below gives the inside's position in root coordinates, whatever frame
    // windows lie between it and the root.
    XGetWindowAttributes(display.get(), window, &attributes);
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display.get(), window, root, 0, 0, &x, &y, &child);
    std::vector<long> extents = LongProperty(display.get(), window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The extents are left, right, top, bottom. Padding with zeros means a window with no such
    // property gets a frame equal to its inside.
    extents.resize(4, 0);
    return std::make_pair(wxRect(x, y, attributes.width, attributes.height), extents);
}

}  // namespace

std::optional<wxRect> ShownFrameRect(const wxString& title) {
    const auto shown = ShownWindow(title);
    if (!shown) return std::nullopt;
    const auto& [inside, extents] = *shown;
    // Grows the inside by the extents. For example, inside 400x300+100+80 with extents {2, 2, 28,
    // 2} gives 404x330+98+52.
    return wxRect(inside.x - static_cast<int>(extents[0]), inside.y - static_cast<int>(extents[2]),
                  inside.width + static_cast<int>(extents[0] + extents[1]),
                  inside.height + static_cast<int>(extents[2] + extents[3]));
}

std::optional<wxRect> ShownInsideRect(const wxString& title) {
    const auto shown = ShownWindow(title);
    if (!shown) return std::nullopt;
    return shown->first;
}

wxRect ScreenRect() {
    DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    // With no display this returns an empty 0x0+0+0 rectangle.
    if (!display) return wxRect();
    const int screen = DefaultScreen(display.get());
    return wxRect(0, 0, DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen));
}

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
           std::to_string(rect.y);
}

bool ShownCentredOn(const wxString& title, const wxRect& owner, std::string& seen) {
    // The outer frame is measured, so the title bar counts in the height being centred.
    const std::optional<wxRect> shown = ShownFrameRect(title);
    if (!shown) {
        seen = "not shown";
        return false;
    }
    // `seen` is set before the checks, so every false result from here on still reports both
    // rectangles.
    seen = Describe(*shown) + " on " + Describe(owner);
    // The frame must lie wholly in the default display's work area. A centred frame that sticks
    // out of it fails.
    const wxRect area = wxDisplay().GetClientArea();
    if (!area.Contains(*shown)) return false;
    // Centred, or pushed from the centre to an edge of the work area.
    const auto centredAlong = [](int start, int size, int ownerStart, int ownerSize, int areaStart, int areaSize) {
        // offCentre is the frame's centre minus the owner's. Take owner 200 wide at x=0, a frame
        // 400 wide and a work area starting at 0: centring puts the frame at x=-100, but it is
        // pushed to x=0. That gives offCentre 200-100=100 > 0 with start == areaStart, which is
        // accepted. The same offset with the frame not on the edge fails.
        const int offCentre = (start + size / 2) - (ownerStart + ownerSize / 2);
        return std::abs(offCentre) <= kCentringSlack || (offCentre > 0 && start == areaStart) ||
               (offCentre < 0 && start + size == areaStart + areaSize);
    };
    // Both axes must pass.
    return centredAlong(shown->x, shown->width, owner.x, owner.width, area.x, area.width) &&
           centredAlong(shown->y, shown->height, owner.y, owner.height, area.y, area.height);
}
