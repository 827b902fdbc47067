#pragma once
// Shared checks of the document-view tests: scripts run in the view's page, waiting for the
// document's page to load and for the web process to paint it.

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/webview.h>

#include "support/modal_dialog.h"
#include "ui/zdv_show_document.h"

// The value of a script expression in the view's page; empty when the script fails.
inline std::string Evaluate(const ZDVShowDocument& view, const std::string& expression) {
    wxString output;
    if (!view.WebView()->RunScript(wxString::FromUTF8(expression), &output)) return std::string();
    return output.utf8_string();
}

// Waits until the document's page (not the blank one before it) is loaded and every picture in it
// is decoded.
inline bool WaitForPage(const ZDVShowDocument& view) {
    return WaitUntil(
        [&] {
            return !view.WebView()->IsBusy() &&
                   Evaluate(view, "document.readyState == 'complete' && document.title == 'Document Preview' && "
                                  "Array.from(document.images).every(function(i) { return i.complete && "
                                  "i.naturalWidth > 0; })") == "true";
        },
        60);
}

// Waits until the web view shows dark pixels on the screen: the web process paints after the page
// has loaded.
inline bool WaitForPaint(const ZDVShowDocument& view) {
    return WaitUntil([&] {
        const wxRect area = view.WebView()->GetScreenRect();
        wxBitmap shot(area.GetSize());
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = shot.ConvertToImage();
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < area.width * area.height; ++i)
            if (rgb[3 * i] < 64 && rgb[3 * i + 1] < 64 && rgb[3 * i + 2] < 64) return true;
        return false;
    });
}
