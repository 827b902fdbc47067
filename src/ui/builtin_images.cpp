// Built-in images: decodes the PNGs compiled into the program (embedded_data.h) by resource name.
#include "ui/builtin_images.h"

#include <wx/icon.h>

#include "ui/embedded_data.h"

wxBitmap LoadBuiltinBitmap(const wxString& name) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (name == "frameicon") {
        data = kFrameIconPng;
        size = kFrameIconPngSize;
    } else if (name == "aaaaaaaaa") {
        data = kSmallIconPng;
        size = kSmallIconPngSize;
    } else if (name == "aboutlogo") {
        data = kAboutLogoPng;
        size = kAboutLogoPngSize;
    } else {
        return wxBitmap();
    }
    return wxBitmap::NewFromPNGData(data, size);
}

wxIconBundle LoadMainWindowIcons() {
    wxIconBundle icons;
    for (const char* name : {"frameicon", "aaaaaaaaa"}) {
        const wxBitmap bitmap = LoadBuiltinBitmap(name);
        if (bitmap.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(bitmap);
            icons.AddIcon(icon);
        }
    }
    return icons;
}
