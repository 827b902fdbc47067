#pragma once
// ZDVMainFrame: the program's main window, derived from the form MainFrame. So far it does its
// construction: title, icons, the media-tree images, the first page and the window rectangle kept in
// the configuration; the handlers keep the form's defaults.

#include <memory>

#include <wx/imaglist.h>

#include "ui/main_frame.h"

class ZDVMainFrame : public MainFrame {
public:
    explicit ZDVMainFrame(wxWindow* parent);
    ~ZDVMainFrame() override;

private:
    void LoadTreeImages();
    void RestoreWindowRect();

    std::unique_ptr<wxImageList> m_treeImages;  // media-tree images; the tree only borrows the list
};
