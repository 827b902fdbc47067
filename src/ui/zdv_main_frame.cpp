// ZDVMainFrame construction: the form with the program's title, size and style, the built-in icons, the
// seven media-tree images from "art/", the "Sprzedaż" page selected, the window rectangle from the
// configuration and the title from the brand.
#include "ui/zdv_main_frame.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include "ui/builtin_images.h"
#include "ui/varnex_zdv_app.h"

namespace {

// In image-list order; the tree's node kinds index into it.
const char* const kTreeImageFiles[] = {
    "art/calculator.png",   "art/book__minus.png",          "art/book.png",
    "art/book__exclamation.png", "art/clear_folder__minus.png", "art/clear_folder.png",
    "art/clear_folder__exclamation.png",
};

}  // namespace

ZDVMainFrame::ZDVMainFrame(wxWindow* parent)
    : MainFrame(parent, kIdMainFrame, wxGetTranslation("VARNEX ARCHIWUM"), wxDefaultPosition, wxSize(848, 646),
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    SetIcons(LoadMainWindowIcons());
    LoadTreeImages();
    m_mainNotebook->SetSelection(0);
    RestoreWindowRect();
    const VarnexZDVApp* app = RunningZDVApp();
    if (app != nullptr && !app->m_brand.empty()) SetTitle(app->m_brand + " Archiwum");
}

ZDVMainFrame::~ZDVMainFrame() {
    // The tree outlives this part of the window; it must not keep the list that is released here.
    m_volumeTree->SetImageList(nullptr);
}

void ZDVMainFrame::LoadTreeImages() {
    m_treeImages = std::make_unique<wxImageList>(16, 16, true, 10);
    for (const char* file : kTreeImageFiles) {
        // A missing image is logged by the framework and left out of the list.
        const wxBitmap image(file, wxBITMAP_TYPE_ANY);
        if (image.IsOk()) m_treeImages->Add(image);
    }
    m_volumeTree->SetImageList(m_treeImages.get());
}

void ZDVMainFrame::RestoreWindowRect() {
    const VarnexZDVApp* app = RunningZDVApp();
    if (app == nullptr || !app->m_config) return;
    const wxRect rect = GetRect();
    long x = 0, y = 0, width = 0, height = 0;
    app->m_config->Read("/LAYOUT/WINPOSX", &x, rect.x);
    app->m_config->Read("/LAYOUT/WINPOSY", &y, rect.y);
    app->m_config->Read("/LAYOUT/WINSIZEX", &width, rect.width);
    app->m_config->Read("/LAYOUT/WINSIZEY", &height, rect.height);
    SetSize(x, y, width, height, wxSIZE_AUTO);
}
