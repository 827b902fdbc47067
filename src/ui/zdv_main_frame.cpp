// ZDVMainFrame: construction (form, members, icons, tree images, the media tree, help, printing
// settings, the configured media folder and window rectangle - at a first start one large enough
// for the pages -, the title from the brand), the splitter positions restored once the form has
// placed its own, the work deferred to idle time (the daily-report details after a selection
// change), the menu commands and closing, which asks first and keeps the layout in the configuration.
#include "ui/zdv_main_frame.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include <wx/bitmap.h>
#include <wx/confbase.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "medium/bcd.h"
#include "medium/regular_file.h"
#include "ui/builtin_images.h"
#include "ui/dialog_results.h"
#include "ui/list_columns.h"
#include "ui/running_work.h"
#include "ui/zdv_about_main.h"
#include "ui/zdv_dialog_konfiguracji.h"
#include "ui/user_dialogs.h"
#include "ui/varnex_zdv_app.h"
#include "ui/window_placement.h"

namespace {

// In image-list order; the tree's node kinds index into it.
const char* const kTreeImageFiles[] = {
    "art/calculator.png",        "art/book__minus.png",         "art/book.png",
    "art/book__exclamation.png", "art/clear_folder__minus.png", "art/clear_folder.png",
    "art/clear_folder__exclamation.png",
};

constexpr int kPageMarginMm = 15;

// The window's designed size: a first start never opens smaller.
const wxSize kDesignedSize(848, 646);
// Sale lines the positions list shows at the first-start size, below the goods list's pane.
constexpr int kFirstStartPositionRows = 8;
// The columns of the daily report's printout.
constexpr int kPrintoutColumns = 40;

// The height of a report-style list's window that shows its header and `rows` rows: a row is as high
// as the text of the list's font and the margins the toolkit's list puts above and below it.
int ListHeightForRows(const wxListCtrl* list, int rows) {
    constexpr int kRowMargins = 6;
    const int row = list->GetTextExtent("H").y + kRowMargins;
    return list->GetWindowBorderSize().y + wxRendererNative::Get().GetHeaderButtonHeight(const_cast<wxListCtrl*>(list)) +
           rows * row;
}

// A fully transparent 16 x 16 image: stands in for a tree image that did not load, so that the
// images after it keep their indexes.
wxBitmap BlankTreeImage() {
    wxImage blank(16, 16);
    blank.SetAlpha();
    std::fill_n(blank.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
    return wxBitmap(blank);
}

// The rectangle itself when it shows on some display, even in part; otherwise the same size
// centred on the primary display's work area (a display that was removed since it was saved).
wxRect OnSomeDisplay(const wxRect& rect) {
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        if (wxDisplay(i).GetGeometry().Intersects(rect)) return rect;
    }
    const wxRect area = wxDisplay().GetClientArea();
    return wxRect(area.x + std::max(0, (area.width - rect.width) / 2),
                  area.y + std::max(0, (area.height - rect.height) / 2), rect.width, rect.height);
}

}  // namespace

ZDVMainFrame::ZDVMainFrame(wxWindow* parent)
    : MainFrame(parent, kIdMainFrame, wxGetTranslation("VARNEX ARCHIWUM"), wxDefaultPosition, kDesignedSize,
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    SetIcons(LoadMainWindowIcons());
    LoadTreeImages();
    m_mainNotebook->SetSelection(m_mainNotebook->GetPageIndex(m_goodsPage));
    FillVolumeTree();

    SetupGoodsLists();
    UpdateGoodsSearchControls();
    UpdateDocumentsDateControls();
    UpdateReportRangeControls();
    SetupLists();
    UpdateReportDetails();

    // No help book is shipped: initialising only remembers the name, and nothing opens help.
    m_help = std::make_unique<wxHelpController>(this);
    m_help->Initialize("doc.chm");

    BcdSetDecimalSeparator(',');

    m_printData = std::make_unique<wxPrintData>();
    m_printData->SetPaperId(wxPAPER_A4);
    m_pageSetup = std::make_unique<wxPageSetupDialogData>(*m_printData);
    m_pageSetup->SetMarginTopLeft(wxPoint(kPageMarginMm, kPageMarginMm));
    m_pageSetup->SetMarginBottomRight(wxPoint(kPageMarginMm, kPageMarginMm));

    if (wxConfigBase* config = ProgramConfig()) config->Read("/CONFIG/DEFAULTPATH", &m_mediaFolder, wxString());
    RestoreWindowRect();
    Bind(wxEVT_SIZE, &ZDVMainFrame::OnRectChanged, this);
    Bind(wxEVT_MOVE, &ZDVMainFrame::OnRectChanged, this);
    // Another window or tool may have added or deleted media meanwhile.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && IsEnabled()) CallAfter([this] { FollowRegisterChanges(); });
    });

    const VarnexZDVApp* app = RunningZDVApp();
    if (app != nullptr && !app->m_brand.empty()) SetTitle(app->m_brand + " Archiwum");
}

ZDVMainFrame::~ZDVMainFrame() {
    // The tree outlives this part of the window; it must not keep the list that is released here.
    m_volumeTree->SetImageList(nullptr);
    m_treeImages.reset();
}

void ZDVMainFrame::LoadTreeImages() {
    m_treeImages = std::make_unique<wxImageList>(16, 16, true, 10);
    for (const char* file : kTreeImageFiles) {
        // A missing image is logged by the framework; a FIFO or device of its name is not opened
        // (reading it would wait for ever).
        wxBitmap image;
        if (wxFileName::Exists(file, wxFILE_EXISTS_ANY) && !RegularFileExists(file)) {
            wxLogWarning("%s", wxString::FromUTF8("Plik obrazka ") + file + wxString::FromUTF8(" nie jest zwykłym plikiem"));
        } else {
            image = wxBitmap(file, wxBITMAP_TYPE_ANY);
        }
        m_treeImages->Add(image.IsOk() ? image : BlankTreeImage());
    }
    m_volumeTree->SetImageList(m_treeImages.get());
}

wxSize ZDVMainFrame::PagesSize() {
    // The form laid itself out before its status bar took its height.
    Layout();
    // Each area's need less what it has at the designed size; a window that much larger gives every
    // area at least its need, since the notebook side takes every pixel the window grows by.
    int wider = 0;
    for (const wxListCtrl* list : std::initializer_list<const wxListCtrl*>{m_goodsList, m_positionsList, m_documentsList}) {
        wider = std::max(wider, ListWidthForColumns(list) - list->GetSize().x);
    }
    // "Linia" is designed for a sale line's 40 columns; a discounted line adds the discount's label and
    // its own 40 columns, read whole once the list is filled.
    const int discount = m_positionsList->GetTextExtent(" | RABAT 10% | " + wxString('0', 40)).x;
    wider = std::max(wider, ListWidthForColumns(m_positionsList) + discount - m_positionsList->GetSize().x);
    // The daily-reports page is split in the middle: the list and the printout each need its half.
    const wxWindow* listPane = m_reportsSplitter->GetWindow1();
    const wxWindow* detailPane = m_reportsSplitter->GetWindow2();
    const auto [listPaneNeed, detailPaneNeed] = ReportsPaneNeeds();
    const int sash = m_reportsSplitter->GetSize().x - listPane->GetSize().x - detailPane->GetSize().x;
    wider = std::max(wider, 2 * std::max(listPaneNeed, detailPaneNeed) + sash - m_reportsSplitter->GetSize().x);
    // The tree side opens as wide as its labels and medium information need (OnIdle).
    wider += std::max(0, TreeSideWidth() - m_mainSplitter->GetSashPosition());

    // The positions list gets what the goods list's designed pane leaves.
    const int goodsPaneGrowth = kGoodsSash - m_goodsSplitter->GetSashPosition();
    const int taller = ListHeightForRows(m_positionsList, kFirstStartPositionRows) -
                       (m_positionsList->GetSize().y - goodsPaneGrowth);
    return wxSize(GetSize().x + std::max(0, wider), GetSize().y + std::max(0, taller));
}

std::pair<int, int> ZDVMainFrame::ReportsPaneNeeds() const {
    const wxWindow* listPane = m_reportsSplitter->GetWindow1();
    const wxWindow* detailPane = m_reportsSplitter->GetWindow2();
    const int listPaneNeed = ListWidthForColumns(m_reportsList) + listPane->GetSize().x - m_reportsList->GetSize().x;
    const wxFont printoutFont = ReportTextFont();
    int printout = 0;
    m_reportText->GetTextExtent(wxString('M', kPrintoutColumns), &printout, nullptr, nullptr, nullptr, &printoutFont);
    const int detailPaneNeed = printout + m_reportText->GetBuffer().GetLeftMargin() +
                               m_reportText->GetBuffer().GetRightMargin() +
                               wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_reportText) + detailPane->GetSize().x -
                               m_reportText->GetClientSize().x;
    return {listPaneNeed, detailPaneNeed};
}

int ZDVMainFrame::ReportsSashForList() const {
    const int position = m_reportsSplitter->GetSashPosition();
    const auto [listPaneNeed, detailPaneNeed] = ReportsPaneNeeds();
    const int room = m_reportsSplitter->GetClientSize().x - m_reportsSplitter->GetSashSize();
    // The list's columns whole as far as the printout keeps its 40 columns beside it.
    return std::max(position, std::min(listPaneNeed, room - detailPaneNeed));
}

wxRect ZDVMainFrame::FirstStartRect(const wxSize& decorations) {
    const wxRect area = wxDisplay().GetClientArea();
    const wxSize pages = m_firstStartPages + decorations;
    // Within the work area, but never below the designed size, even on a display smaller than that.
    const wxSize size(std::max(kDesignedSize.x, std::min(pages.x, area.width)),
                      std::max(kDesignedSize.y, std::min(pages.y, area.height)));
    return wxRect(area.x + std::max(0, (area.width - size.x) / 2), area.y + std::max(0, (area.height - size.y) / 2),
                  size.x, size.y);
}

void ZDVMainFrame::RestoreWindowRect() {
    m_firstStartPages = PagesSize();
    // Until the window manager has framed the window, the toolkit counts no decorations.
    const wxSize frameBeforeShown = GetSize() - GetClientSize();
    const wxRect first = FirstStartRect(wxSize());
    long x = first.x, y = first.y, width = first.width, height = first.height;
    bool maximized = false;
    bool saved = false;
    if (wxConfigBase* config = ProgramConfig()) {
        saved = config->Exists("/LAYOUT/WINSIZEX");
        config->Read("/LAYOUT/WINPOSX", &x, x);
        config->Read("/LAYOUT/WINPOSY", &y, y);
        config->Read("/LAYOUT/WINSIZEX", &width, width);
        config->Read("/LAYOUT/WINSIZEY", &height, height);
        config->Read("/LAYOUT/MAXIMIZED", &maximized, false);
    }
    const wxRect shown = OnSomeDisplay(wxRect(x, y, width, height));
    SetSize(shown.x, shown.y, shown.width, shown.height, wxSIZE_AUTO);
    m_normalRect = GetRect();
    if (maximized) Maximize(true);
    // The saved rectangle was measured with the decorations; a first start adds them to the pages'
    // need once the window manager has told what they are.
    PlaceWhenShown(this, [this, saved, shown, frameBeforeShown] {
        if (IsMaximized()) return GetRect();
        return saved ? shown : FirstStartRect(GetSize() - GetClientSize() - frameBeforeShown);
    });
}

void ZDVMainFrame::OnRectChanged(wxEvent& event) {
    event.Skip();
    // A maximised window comes back to the rectangle it had before.
    if (!IsMaximized() && !IsIconized()) m_normalRect = GetRect();
}

std::array<ZDVMainFrame::SashKey, 3> ZDVMainFrame::SashKeys() const {
    return {{{"/LAYOUT/SPLIT1", m_mainSplitter}, {"/LAYOUT/SPLIT2", m_goodsSplitter}, {"/LAYOUT/SPLIT3", m_reportsSplitter}}};
}

void ZDVMainFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (RunningWork::CloseMayGoOn()) {
        Close(true);
        return;
    }
    if (m_reportDetailsPending) {
        m_reportDetailsPending = false;
        UpdateReportDetails();
    }
    if (m_splittersRestored) return;
    // Idle events reach the frame before its children: in the first pass the splitters take the
    // form's positions after this handler has run, so the saved ones are applied in the pass after.
    if (m_idlePasses++ == 0) {
        event.RequestMore();
        return;
    }
    wxConfigBase* config = ProgramConfig();
    for (const SashKey& sash : SashKeys()) {
        long position = sash.splitter->GetSashPosition();
        // The tree side opens wide enough for its labels and medium information; a saved sash wins.
        if (sash.splitter == m_mainSplitter) position = std::max<long>(position, TreeSideWidth());
        // The daily-reports list opens with its columns whole where the printout has room.
        if (sash.splitter == m_reportsSplitter) position = ReportsSashForList();
        if (config != nullptr) config->Read(sash.key, &position, position);
        sash.splitter->SetSashPosition(position, true);
    }
    m_splittersRestored = true;
}

void ZDVMainFrame::SaveLayout() {
    wxConfigBase* config = ProgramConfig();
    if (config == nullptr) return;
    for (const SashKey& sash : SashKeys()) config->Write(sash.key, static_cast<long>(sash.splitter->GetSashPosition()));
    // A maximised window keeps the rectangle it returns to, and its maximised state.
    const bool maximized = IsMaximized();
    const wxRect rect = maximized ? m_normalRect : GetRect();
    config->Write("/LAYOUT/WINPOSX", static_cast<long>(rect.x));
    config->Write("/LAYOUT/WINPOSY", static_cast<long>(rect.y));
    config->Write("/LAYOUT/WINSIZEX", static_cast<long>(rect.width));
    config->Write("/LAYOUT/WINSIZEY", static_cast<long>(rect.height));
    config->Write("/LAYOUT/MAXIMIZED", maximized);
    config->Flush(false);
}

void ZDVMainFrame::OnClose(wxCloseEvent& event) {
    // Work reads the window's rows: a close is refused while it runs, and one that cannot be
    // refused (the desktop session ends) stops it and is carried out once it has ended (OnIdle).
    if (RunningWork::Any()) {
        if (event.CanVeto()) {
            event.Veto();
        } else {
            RunningWork::StopAllForClose();
        }
        return;
    }
    // When the close cannot be refused there is nobody to ask.
    if (event.CanVeto() && !AskYesNo(wxString::FromUTF8("Czy chcesz zakończyć pracę?"))) {
        event.Veto();
        return;
    }
    SaveLayout();
    event.Skip();
}

void ZDVMainFrame::OnMenuConfiguration(wxCommandEvent&) {
    ZDVDialogKonfiguracji dialog(this);
    dialog.m_mediaFolder = m_mediaFolder;
    if (dialog.ShowModal() != kDialogAccept) return;
    m_mediaFolder = dialog.GetPath();
    if (wxConfigBase* config = ProgramConfig()) {
        config->Write("/CONFIG/DEFAULTPATH", m_mediaFolder);
        config->Flush(false);
    }
}

void ZDVMainFrame::OnMenuAbout(wxCommandEvent&) {
    ZDVAboutMain about(this);
    about.ShowModal();
}

void ZDVMainFrame::OnMenuExit(wxCommandEvent&) {
    Close(false);
}

void ZDVMainFrame::OnActivate(wxActivateEvent&) {}

void ZDVMainFrame::OnGoodsSplitterSashChanging(wxSplitterEvent&) {}

void ZDVMainFrame::OnHelpContents(wxCommandEvent&) {
    if (m_help) m_help->DisplayContents();
}
