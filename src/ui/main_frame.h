#pragma once
// MainFrame: the form class of the main window. Its constructor creates the menu bar, the three
// splitters, the media tree with its information panel, the notebook pages "Sprzedaż", "Dokumenty" and
// "Raporty" with every list, field, choice, date picker and button, the daily-report detail area and the
// status bar, and binds each event to a virtual handler whose default lets the event pass on (Skip).
// ZDVMainFrame derives from it and overrides the handlers; nothing here touches data.

#include <array>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "ui/virtual_list_ctrl.h"

// Window identifiers of the main window and its controls.
enum MainFrameId : int {
    kIdMainFrame = 1000,
    kIdMenuConfiguration = 1001,
    kIdMenuExit = 1002,
    kIdMenuAbout = 1003,
    kIdMainSplitter = 1004,
    kIdAddVolume = 1005,
    kIdDeleteVolume = 1006,
    kIdVolumeTree = 1007,
    kIdInfoVolume = 1008,        // "Nośnik"
    kIdInfoReportRange = 1009,   // "Zakres raportów"
    kIdInfoDateRange = 1010,     // "Zakres dat"
    kIdInfoVolumeState = 1011,   // "Status nośnika"
    kIdInfoCacheState = 1012,    // "Status w bazie"
    kIdMainNotebook = 1013,
    kIdGoodsPage = 1014,
    kIdGoodsSearchKind = 1015,
    kIdGoodsRate = 1016,
    kIdGoodsFilter = 1017,
    kIdGoodsFirstDate = 1018,
    kIdGoodsLastDate = 1019,
    kIdGoodsUseDates = 1020,
    kIdGoodsWithCancelled = 1021,
    kIdGoodsSplitter = 1022,
    kIdGoodsList = 1023,
    kIdGoodsUpdate = 1024,
    kIdGoodsReport = 1025,
    kIdPositionsList = 1026,
    kIdPositionsUpdate = 1027,
    kIdPositionsReport = 1028,
    kIdDocumentsPage = 1029,
    kIdDocumentsKind = 1030,
    kIdDocumentsVolume = 1031,
    kIdDocumentsFilter = 1032,
    kIdDocumentsFirstDate = 1033,
    kIdDocumentsLastDate = 1034,
    kIdDocumentsUseDates = 1035,
    kIdDocumentsList = 1036,
    kIdShowDocument = 1037,
    kIdDocumentsReport = 1038,
    kIdReportsPage = 1039,
    kIdReportsKind = 1040,
    kIdReportsRangeKind = 1041,
    kIdReportsFirstDate = 1042,
    kIdReportsLastDate = 1043,
    kIdReportsFirstNumber = 1044,
    kIdReportsLastNumber = 1045,
    kIdReportsVolume = 1046,
    kIdReportsFilter = 1047,
    kIdReportsSplitter = 1048,
    kIdReportsList = 1049,
    kIdReportsReport = 1050,
    kIdPeriodicReport = 1051,
    kIdDetailDate = 1052,
    kIdDetailNumber = 1053,
    kIdDetailVolume = 1054,
    kIdDetailNotebook = 1055,
    kIdDailyReportPage = 1056,
    kIdDailyRateFirst = 1057,      // 1057..1063: VAT rates A..G
    kIdReceiptTotalsFirst = 1064,  // 1064..1073: receipt totals A..G, cancelled amount, documents, cancelled
    kIdInvoiceTotalsFirst = 1074,  // 1074..1083: the same for invoices
    kIdDatabaseChanges = 1084,
    kIdRamResetPage = 1085,
    kIdRamResetReason = 1086,
    kIdRateChangePage = 1087,
    kIdChangedRateFirst = 1088,    // 1088..1094: new VAT rates A..G
    kIdChoosePage = 1095,
    kIdReportTextPanel = 1096,
    kIdReportText = 1097,
    kIdStatusBar = 1098,
};

class MainFrame : public wxFrame {
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
    ~MainFrame() override;

protected:
    wxMenuBar* m_menuBar;
    wxMenu* m_fileMenu;
    wxMenu* m_helpMenu;
    wxSplitterWindow* m_mainSplitter;
    wxPanel* m_treePanel;
    wxButton* m_addButton;
    wxButton* m_deleteButton;
    wxTreeCtrl* m_volumeTree;
    wxPanel* m_infoPanel;
    wxTextCtrl* m_infoVolume;
    wxTextCtrl* m_infoReportRange;
    wxTextCtrl* m_infoDateRange;
    wxTextCtrl* m_infoVolumeState;
    wxTextCtrl* m_infoCacheState;
    wxPanel* m_notebookPanel;
    // "Sprzedaż"
    wxPanel* m_goodsPage;
    wxRadioBox* m_goodsSearchKind;
    wxChoice* m_goodsRate;
    wxTextCtrl* m_goodsFilter;
    wxDatePickerCtrl* m_goodsFirstDate;
    wxDatePickerCtrl* m_goodsLastDate;
    wxCheckBox* m_goodsUseDates;
    wxCheckBox* m_goodsWithCancelled;
    wxSplitterWindow* m_goodsSplitter;
    wxPanel* m_goodsListPanel;
    wxListCtrl* m_goodsList;
    wxButton* m_goodsUpdateButton;
    wxButton* m_goodsReportButton;
    wxPanel* m_positionsPanel;
    VirtualListCtrl* m_positionsList;
    wxButton* m_positionsUpdateButton;
    wxButton* m_positionsReportButton;
    // "Dokumenty"
    wxPanel* m_documentsPage;
    wxChoice* m_documentsKind;
    wxChoice* m_documentsVolume;
    wxButton* m_documentsFilterButton;
    wxDatePickerCtrl* m_documentsFirstDate;
    wxDatePickerCtrl* m_documentsLastDate;
    wxCheckBox* m_documentsUseDates;
    VirtualListCtrl* m_documentsList;   // the documents state's rows
    wxButton* m_showDocumentButton;
    wxButton* m_documentsReportButton;
    // "Raporty"
    wxPanel* m_reportsPage;
    wxChoice* m_reportsKind;
    wxRadioBox* m_reportsRangeKind;
    wxDatePickerCtrl* m_reportsFirstDate;
    wxDatePickerCtrl* m_reportsLastDate;
    wxSpinCtrl* m_reportsFirstNumber;
    wxSpinCtrl* m_reportsLastNumber;
    wxChoice* m_reportsVolume;
    wxButton* m_reportsFilterButton;
    wxSplitterWindow* m_reportsSplitter;
    wxPanel* m_reportsListPanel;
    VirtualListCtrl* m_reportsList;     // the reports state's rows
    wxButton* m_reportsReportButton;
    wxButton* m_periodicReportButton;
    wxPanel* m_reportDetailPanel;
    wxStaticText* m_detailDateLabel;
    wxTextCtrl* m_detailDate;
    wxStaticText* m_detailNumberLabel;
    wxTextCtrl* m_detailNumber;
    wxStaticText* m_detailVolumeLabel;
    wxTextCtrl* m_detailVolume;
    wxNotebook* m_detailNotebook;
    wxScrolledWindow* m_dailyReportPage;
    std::array<wxTextCtrl*, 7> m_dailyRates;       // A..G
    std::array<wxTextCtrl*, 10> m_receiptTotals;   // A..G, "Kw.Anul.", "Il.Dok.", "Il.Anul."
    std::array<wxTextCtrl*, 10> m_invoiceTotals;   // the same for invoices
    wxTextCtrl* m_databaseChanges;
    wxPanel* m_ramResetPage;
    wxTextCtrl* m_ramResetReason;
    wxPanel* m_rateChangePage;
    std::array<wxTextCtrl*, 7> m_changedRates;     // A..G
    wxPanel* m_choosePage;
    wxPanel* m_reportTextPanel;
    wxRichTextCtrl* m_reportText;
    wxAuiNotebook* m_mainNotebook;

    // Handlers; each default lets the event pass on.
    virtual void OnActivate(wxActivateEvent& event) { event.Skip(); }
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnIdle(wxIdleEvent& event) { event.Skip(); }
    virtual void OnMenuConfiguration(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuExit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuAbout(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddVolume(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDelete(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTreeItemActivated(wxTreeEvent& event) { event.Skip(); }
    virtual void OnTreeSelChanged(wxTreeEvent& event) { event.Skip(); }
    virtual void OnNotebookPageChanged(wxAuiNotebookEvent& event) { event.Skip(); }
    virtual void OnGoodsSearchKind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGoodsUseDates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGoodsSplitterSashChanging(wxSplitterEvent& event) { event.Skip(); }
    virtual void OnGoodsListColClick(wxListEvent& event) { event.Skip(); }
    virtual void OnGoodsUpdate(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGoodsReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPositionsListItemActivated(wxListEvent& event) { event.Skip(); }
    virtual void OnPositionsUpdate(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPositionsReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDocumentsFilter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDocumentsUseDates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDocumentsListItemActivated(wxListEvent& event) { event.Skip(); }
    virtual void OnShowDocument(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDocumentsReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReportsRangeKind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReportsFilter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReportsListItemActivated(wxListEvent& event) { event.Skip(); }
    virtual void OnReportsListSelection(wxListEvent& event) { event.Skip(); }
    virtual void OnReportsReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPeriodicReport(wxCommandEvent& event) { event.Skip(); }

    // The splitters' designed sash positions: the tree side's width, the goods list's pane and, with
    // 0, the middle of the daily-reports page.
    static constexpr int kMainSash = 202;
    static constexpr int kGoodsSash = 200;
    static constexpr int kReportsSash = 0;

    // One-shot idle handlers: once the splitters have their real size they get their designed sash
    // positions, and each handler then unbinds itself.
    void OnMainSplitterIdle(wxIdleEvent& event);
    void OnGoodsSplitterIdle(wxIdleEvent& event);
    void OnReportsSplitterIdle(wxIdleEvent& event);

private:
    void BuildMenuBar();
    wxPanel* BuildTreeSide();
    wxPanel* BuildGoodsPage();
    wxPanel* BuildDocumentsPage();
    wxPanel* BuildReportsPage();
    wxPanel* BuildReportDetail(wxWindow* parent);
    wxScrolledWindow* BuildDailyReportPage(wxWindow* parent);
    // Connects the handlers in their table order, or disconnects them in the same order.
    void ConnectHandlers(bool connect);
};
