#pragma once
// Shared checks of the document-view tests: scripts run in the view's page, waiting for the
// document's page to load and for the web process to paint it.

#include <string>

#include <wx/image.h>
#include <wx/webview.h>

#include "support/modal_dialog.h"
#include "ui/x11_screen.h"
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
// has loaded. The screen is read from the X server each time, never from the process's own copy.
inline bool WaitForPaint(const ZDVShowDocument& view) {
    return WaitUntil([&] {
        const wxImage image = ReadScreenArea(view.WebView()->GetScreenRect());
        if (!image.IsOk()) return false;
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            if (rgb[3 * i] < 64 && rgb[3 * i + 1] < 64 && rgb[3 * i + 2] < 64) return true;
        return false;
    });
}
