// ReadScreenArea: one XGetImage of the root window on a connection opened for it.
#include "ui/x11_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The 8-bit value of the channel that `mask` selects in `pixel`.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255UL / top);
}

}  // namespace

wxImage ReadScreenArea(const wxRect& area) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return wxImage();
    const Window root = DefaultRootWindow(display);
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    const wxRect shown = area.Intersect(screen);
    wxImage result;
    XImage* pixels = shown.IsEmpty() ? nullptr
                                     : XGetImage(display, root, shown.x, shown.y, static_cast<unsigned>(shown.width),
                                                 static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
    if (pixels != nullptr) {
        result.Create(shown.width, shown.height, false);
        unsigned char* rgb = result.GetData();
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x, rgb += 3) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                rgb[0] = Channel(pixel, pixels->red_mask);
                rgb[1] = Channel(pixel, pixels->green_mask);
                rgb[2] = Channel(pixel, pixels->blue_mask);
            }
        }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return result;
}
