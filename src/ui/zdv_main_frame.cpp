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
// Rows each list of the "Sprzedaż" page shows at the least: a smaller window scrolls the page to them.
constexpr int kLeastListRows = 2;
// The least width of each pane of the daily-reports page: a narrow window keeps the list and the
// printout in view, each at least in part, with the sash between them.
constexpr int kLeastReportsPane = 100;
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

}  // namespace

ZDVMainFrame::ZDVMainFrame(wxWindow* parent)
    : MainFrame(parent, kIdMainFrame, wxGetTranslation("VARNEX ARCHIWUM"), wxDefaultPosition, kDesignedSize,
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    // A close must know of every dialog the window's commands open.
    RunningWork::CountModalDialogs();
    SetIcons(LoadMainWindowIcons());
    LoadTreeImages();
    m_mainNotebook->SetSelection(m_mainNotebook->GetPageIndex(m_goodsPage));
    FillVolumeTree();

    SetupGoodsLists();
    const int leastPane = std::max(
        ListHeightForRows(m_goodsList, kLeastListRows) + m_goodsList->GetParent()->GetSize().y - m_goodsList->GetSize().y,
        ListHeightForRows(m_positionsList, kLeastListRows) + m_positionsList->GetParent()->GetSize().y -
            m_positionsList->GetSize().y);
    if (leastPane > m_goodsSplitter->GetMinimumPaneSize()) {
        m_goodsSplitter->SetMinimumPaneSize(leastPane);
        m_goodsSplitter->SetMinSize(wxSize(1, 2 * leastPane + m_goodsSplitter->GetSashSize()));
    }
    m_reportsSplitter->SetMinimumPaneSize(kLeastReportsPane);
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
    m_mainSplitter->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // Under a window manager the toolkit allocates the window a few pixels for a moment while it
        // maps it: the least width must not make that size real.
        if (GetSize().x < GetMinSize().x || GetSize().y < GetMinSize().y) return;
        FitTreeSide();
    });
    m_goodsSplitter->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepSash(m_goodsSplitter, m_goodsSash);
    });
    m_reportsSplitter->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepSash(m_reportsSplitter, m_reportsSash);
    });
    Bind(wxEVT_MOVE, &ZDVMainFrame::OnRectChanged, this);
    // Another window or tool may have added or deleted media meanwhile.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        // Followed once the command that runs (a report reading the rows) has ended; a command
        // that reads rows follows the register itself.
        if (event.GetActive() && IsEnabled()) {
            CallAfter([this] {
                if (RunningWork::Quiet()) FollowRegisterChanges();
            });
        }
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
    // The toolkit's client size leaves out the menu bar and the status bar at the height each has at
    // the time: the status bar has next to none for a while after the window is mapped. Until the
    // window manager has framed the window, the toolkit counts no decorations, so the rest is the
    // menu bar's.
    const auto statusBarHeight = [this] {
        return GetStatusBar() != nullptr && GetStatusBar()->IsShown() ? GetStatusBar()->GetSize().y : 0;
    };
    const wxSize menuBar = GetSize() - GetClientSize() - wxSize(0, statusBarHeight());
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
    // Within the work area of the display it was saved on (the primary one when that display is gone),
    // as large as that area at most.
    wxRect savedRect(x, y, width, height);
    const wxRect area = WorkAreaAt(savedRect);
    savedRect.SetSize(wxSize(std::min(savedRect.width, area.width), std::min(savedRect.height, area.height)));
    const wxRect shown = MovedInto(savedRect, area);
    SetSize(shown.x, shown.y, shown.width, shown.height, wxSIZE_AUTO);
    // A saved place holds from the first map on; a first start is centred once its frame is known.
    if (saved) MapAtGivenPosition(this);
    m_normalRect = GetRect();
    if (maximized) Maximize(true);
    // The saved rectangle was measured with the decorations; a first start adds them to the pages'
    // need once the window manager has told what they are.
    PlaceWhenShown(this, [this, saved, shown, menuBar, statusBarHeight] {
        if (IsMaximized()) return GetRect();
        return saved ? shown : FirstStartRect(GetSize() - GetClientSize() - menuBar - wxSize(0, statusBarHeight()));
    });
}

void ZDVMainFrame::OnRectChanged(wxEvent& event) {
    event.Skip();
    // A maximised window comes back to the rectangle it had before.
    if (!IsMaximized() && !IsIconized()) m_normalRect = GetRect();
}

void ZDVMainFrame::KeepSash(wxSplitterWindow* splitter, KeptSash& kept) {
    // Until the splitters have their positions, the form's own layout stands.
    if (!m_splittersRestored) return;
    const wxSize size = splitter->GetClientSize();
    const int length = splitter->GetSplitMode() == wxSPLIT_VERTICAL ? size.x : size.y;
    // A sash anywhere but where the last size left it was moved by the user or by the program.
    if (const int position = splitter->GetSashPosition(); kept.fitted == -1 || position != kept.fitted) {
        kept.given = position;
        kept.givenLength = kept.fitted == -1 ? length : kept.fittedLength;
    }
    // Asked for even where it stands, and laid out by the splitter's own handling of the size, which
    // then leaves its gravity out.
    splitter->SetSashPosition(kept.given + static_cast<int>((length - kept.givenLength) * splitter->GetSashGravity()), false);
    kept.fitted = splitter->GetSashPosition();
    kept.fittedLength = length;
}

void ZDVMainFrame::SetTreeSideWidth(int width) {
    m_treeSideWidth = width;
    FitTreeSide();
}

int ZDVMainFrame::WantedTreeSideWidth() const {
    // A sash anywhere but where FitTreeSide left it was moved by the user's drag or by the program,
    // and that width is the one wanted. The splitter moves its sash without telling when the program
    // sets it, and tells of its own moves as of a drag, so the position is what tells.
    const int position = m_mainSplitter->GetSashPosition();
    return position == m_fittedSash ? m_treeSideWidth : position;
}

void ZDVMainFrame::FitTreeSide() {
    // Until the splitters have their positions, the form's own layout stands.
    if (!m_splittersRestored) return;
    m_treeSideWidth = WantedTreeSideWidth();
    // The pages' least: the widest row that no page can wrap, and what the notebook adds around a page.
    int pages = 0;
    for (size_t page = 0; page < m_mainNotebook->GetPageCount(); ++page) {
        pages = std::max(pages, m_mainNotebook->GetPage(page)->GetSizer()->GetMinSize().x);
    }
    pages += m_notebookPanel->GetSize().x - m_mainNotebook->GetCurrentPage()->GetSize().x;
    const int treeSide = std::max(m_infoPanel->GetSizer()->GetMinSize().x, MeasureTreeSide().information);
    const int sash = m_mainSplitter->GetSashSize();
    const int leastWidth = treeSide + sash + pages + GetSize().x - m_mainSplitter->GetClientSize().x;
    // Only a floor: the toolkit keeps the window at least as large, while a size set here could
    // outlast the size the window manager is about to give (a passing size while it maps the window).
    if (leastWidth > GetMinSize().x) SetMinSize(wxSize(leastWidth, GetMinSize().y));
    const int room = m_mainSplitter->GetClientSize().x - sash - pages;
    const int position = std::max(std::min(m_treeSideWidth, treeSide), std::min(m_treeSideWidth, room));
    if (position != m_mainSplitter->GetSashPosition()) m_mainSplitter->SetSashPosition(position, true);
    m_fittedSash = m_mainSplitter->GetSashPosition();
}

std::array<ZDVMainFrame::SashKey, 3> ZDVMainFrame::SashKeys() const {
    return {{{"/LAYOUT/SPLIT1", m_mainSplitter}, {"/LAYOUT/SPLIT2", m_goodsSplitter}, {"/LAYOUT/SPLIT3", m_reportsSplitter}}};
}

void ZDVMainFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (RunningWork::CloseMayGoOn()) {
        Close(true);
        // The toolkit deletes a closed last window in the idle pass after this one, and nothing
        // else may come to start that pass.
        event.RequestMore();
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
    SetTreeSideWidth(m_mainSplitter->GetSashPosition());
    KeepSash(m_goodsSplitter, m_goodsSash);
    KeepSash(m_reportsSplitter, m_reportsSash);
}

void ZDVMainFrame::SaveLayout() {
    wxConfigBase* config = ProgramConfig();
    if (config == nullptr) return;
    for (const SashKey& sash : SashKeys()) {
        // The tree side narrowed for a small window keeps the width it had before.
        const int position = sash.splitter == m_mainSplitter ? WantedTreeSideWidth() : sash.splitter->GetSashPosition();
        config->Write(sash.key, static_cast<long>(position));
    }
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
    // Work reads the window's rows, and a command waits in a modal dialog on the window: a close is
    // refused meanwhile, and one that cannot be refused (the desktop session ends, a signal) stops
    // the work and is carried out once the command has ended (OnIdle).
    if (!RunningWork::Quiet()) {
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
