// ReadScreenArea: one XGetImage of the root window on a connection opened for it; the other
// look-ups likewise on a connection of their own.
#include "ui/x11_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The 8-bit value of the channel that `mask` selects in `pixel`.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
    // A visual without that channel has mask 0, and the channel reads as 0.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long top = mask >> shift;
    // Scales the raw value by the channel's maximum. A red mask 0xF800 gives shift 11 and top 31,
    // so a raw 16 becomes 16*255/31 = 131.
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255UL / top);
}

}  // namespace

wxImage ReadScreenArea(const wxRect& area) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return wxImage();
    const Window root = DefaultRootWindow(display);
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    // XGetImage needs its rectangle inside the root window, so the area is clipped first. An area
    // wholly off screen makes no request and returns an invalid image.
    const wxRect shown = area.Intersect(screen);
    wxImage result;
    XImage* pixels = shown.IsEmpty() ? nullptr
                                     : XGetImage(display, root, shown.x, shown.y, static_cast<unsigned>(shown.width),
                                                 static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
    if (pixels != nullptr) {
        // Created without clearing because the loop writes all three bytes of every pixel, row
        // after row.
        result.Create(shown.width, shown.height, false);
        unsigned char* rgb = result.GetData();
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x, rgb += 3) {
                // XGetPixel copes with the image's depth and byte order.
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

wxRect WindowScreenRect(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return wxRect();
    // An unknown window is an X error, which must not end the test.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    wxRect rect;
    // Either call returning 0 leaves the rectangle empty.
    if (XGetWindowAttributes(display, window, &attributes) != 0 &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0) {
        rect = wxRect(x, y, attributes.width, attributes.height);
    }
    // The sync makes errors from the requests above reach the ignoring handler before the previous
    // one is put back.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return rect;
}

bool ShowsMoreThanOneColour(const wxImage& picture) {
    if (!picture.IsOk()) return false;
    const unsigned char* rgb = picture.GetData();
    // Computed in long so that width times height does not overflow int.
    const long pixels = static_cast<long>(picture.GetWidth()) * picture.GetHeight();
    // Every pixel is compared with the first, so an image of zero or one pixel gives false.
    for (long i = 1; i < pixels; ++i) {
        if (rgb[3 * i] != rgb[0] || rgb[3 * i + 1] != rgb[1] || rgb[3 * i + 2] != rgb[2]) return true;
    }
    return false;
}
