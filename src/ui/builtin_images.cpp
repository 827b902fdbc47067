// Built-in images: the PNGs compiled into the program (embedded_data.h), found by resource name.
#include "ui/builtin_images.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "ui/embedded_data.h"

bool LoadRcdataResource(const wxString& name, const unsigned char** data, std::size_t* size) {
    const struct {
        const char* name;
        const unsigned char* data;
        std::size_t size;
    } resources[] = {
        {"frameicon", kFrameIconPng, kFrameIconPngSize},
        {"aaaaaaaaa", kSmallIconPng, kSmallIconPngSize},
        {"logo", kAboutLogoPng, kAboutLogoPngSize},
    };
    for (const auto& resource : resources) {
        if (name == resource.name) {
            *data = resource.data;
            *size = resource.size;
            return true;
        }
    }
    return false;
}

wxBitmap BitmapFromPngData(const unsigned char* data, std::size_t size) {
    wxMemoryInputStream stream(data, size);
    const wxLogNull quiet;  // undecodable bytes give an invalid bitmap, not a log message box
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap LoadBuiltinBitmap(const wxString& name) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!LoadRcdataResource(name, &data, &size)) return wxBitmap();
    return BitmapFromPngData(data, size);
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
