#pragma once
// ZDVMainFrame: the program's main window, derived from the form MainFrame, and the owner of what the
// user works with: the media-tree images, the document-type names, the rows behind the lists, the
// current media folder, the help controller and the printing settings. Its members live in files by feature:
//   zdv_main_frame.cpp       construction, layout restore, menu commands, closing
//   zdv_main_frame_tree.cpp  the media tree, the medium information and the "Nośnik" choices
//   zdv_main_frame_documents.cpp  the documents and daily-reports pages
//   zdv_main_frame_documents_open.cpp  locating media and opening documents in the document view
//   zdv_main_frame_reports.cpp    the reports' host (messages, questions, media) and their output
//   zdv_main_frame_goods.cpp      the "Sprzedaż" page: goods and sales-positions lists, their listings
//   zdv_main_frame_media.cpp      adding and deleting media ("Dodaj", "Usuń")
//   zdv_main_frame_periodic.cpp   the periodic report ("Raport okresowy")
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cmndata.h>
#include <wx/help.h>
#include <wx/imaglist.h>

#include "medium/doc_type_names.h"
#include "medium/storage.h"
#include "medium/volume_desc.h"
#include "reports/list_states.h"
#include "reports/report_host.h"
#include "ui/main_frame.h"

class ZDVMainFrame : public MainFrame, public ReportHost {
public:
    explicit ZDVMainFrame(wxWindow* parent);
    ~ZDVMainFrame() override;

    // The folder of the medium most recently configured, chosen or located; the starting folder of
    // every folder or file choice. Empty when none is known.
    const wxString& GetMediaFolder() const { return m_mediaFolder; }

    // --- Media tree and medium information (zdv_main_frame_tree.cpp) ---
    // Rebuilds the tree from the register (cash registers with media only, collapsed, nothing
    // selected) and refreshes the medium information. A register error shows "Błąd pamięci cache"
    // once and keeps what was built before it.
    void FillVolumeTree();
    // When another process changed the register since the tree was read, or the caches whose rows
    // the lists hold since they were read: rebuilds the tree, selects the node that was selected
    // again when it is still there, and empties the lists (their rows may belong to data that is
    // gone or was replaced). SelectionGone, after telling the user, when the selected medium or
    // cash register is gone. Call it only where no work reads the rows (a command's start).
    enum class RegisterFollowed { Unchanged, ListsEmptied, SelectionGone };
    RegisterFollowed FollowRegisterChanges();
    // Before a command reads the rows of a list: FollowRegisterChanges. True when the rows are as
    // they were read. Otherwise false: the selection is gone (the user was told), or the lists were
    // emptied, `refill` has listed the page's rows anew from its filter and the user is told to
    // choose again.
    bool ListRowsCurrent(const std::function<void()>& refill);
    // A copy of the selected node's descriptor; an empty one (notcashreg 1, volumeid -1) when nothing
    // or the hidden root is selected.
    ZDVStorageVolDesc GetSelectedVolume() const;
    // True when the selected node is a cash register or one of its media.
    bool IsCashregSelected() const;
    // Fills the five medium information fields for a medium node, empties them for a cash register
    // or no selection.
    void UpdateVolumeInfo();
    // The width the tree side needs to show the node labels and the information of every medium
    // whole; 0 for an empty tree.
    int TreeSideWidth() const;
    // What TreeSideWidth takes the larger of: the tree's node labels, and the medium information.
    struct TreeSideNeeds {
        int labels = 0;
        int information = 0;
    };
    TreeSideNeeds MeasureTreeSide() const;
    // Refills the "Nośnik" choice of the page shown ("Dokumenty" or "Raporty"): "<Dowolny>",
    // selected, then every medium number of the selected node's cash register.
    void FillVolumeChoice();

    // --- Documents and daily-reports pages (zdv_main_frame_documents.cpp) ---
    // The columns of the documents and daily-reports lists, the rows behind them, the kind choices
    // (the "Sprzedaż" lists get theirs from SetupGoodsLists).
    void SetupLists();
    // Fill the documents or daily-reports list and its state from the page's filter; a fill that
    // stops on a check (its message or the user's answer) leaves list and state as they were.
    void FillDocumentsList();
    void FillReportsList();
    // FillReportsList and the details of the selection.
    void RefillReportsList();
    // The detail panel of the daily report with the keyboard focus: its printout when it is the one
    // selected row; emptied otherwise.
    void UpdateReportDetails();
    // Enables the date pickers or the number fields of "Raporty" as the range radio box asks.
    void UpdateReportRangeControls();
    // The font of the daily report's printout view.
    static wxFont ReportTextFont();
    // Enables "Data od:" and "Data do:" of "Dokumenty" when "Uwzględnij daty" is checked.
    void UpdateDocumentsDateControls();
    // Enables and selects `page` of the detail notebook, disables the others.
    void ShowDetailPage(wxWindow* page);
    void ClearDailyReportPage();
    void ClearRateChangePage();
    void ClearRamResetPage();
    // The item data (state row indexes) of the list's selected rows, in list order (emptied first).
    void GetSelectedDocuments(wxArrayInt& indexes) const;
    void GetSelectedReports(wxArrayInt& indexes) const;

    // --- Locating media and opening documents (zdv_main_frame_documents_open.cpp) ---
    // Shows the row's document in the document view once its medium is located; the view opens at
    // the size the previous one was closed at (when over 100 pixels both ways).
    void OpenDocument(const ZDVStorageDocDesc& row, const wxString& uniqnum);
    // The index of the documents-list row with the keyboard focus; -1 after telling the user
    // "Wybierz pozycję na liście" when no row has it.
    long GetSelectedDocumentRow();
    // The same for the daily-reports list; the message only when showMessage.
    long GetSelectedReportRow(bool showMessage);

    // --- Reports and their output (zdv_main_frame_reports.cpp) ---
    // ReportHost: message boxes and questions with this window as parent. LocateVolume
    // (zdv_main_frame_documents_open.cpp) makes the current media folder that of the medium, asking
    // the user in "Sprawdź nośnik" when it is not there; false when the user gave up.
    void ShowMessage(const wxString& message, const wxString& caption, long style) override;
    bool AskYesNo(const wxString& question) override;
    bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) override;
    // The output mode of a report (ReportOutputMode), asked in "Parametry raportu".
    int AskReportOutput(bool allowPreview, bool* printGraphics);
    // The document report of the selected rows of a documents or daily-reports list: asks for the
    // output, builds the report and writes a PDF or text file or opens the print preview.
    void DoDocumentReport(const wxArrayInt& selected, const DocumentListState& state);

    // --- "Sprzedaż" page (zdv_main_frame_goods.cpp) ---
    // Refills the goods list from the goods rows; row i carries i as item data.
    void FillGoodsList();
    // Pickers enabled with "Użyj zakresu dat", "Stawka VAT" with "Sprzedaż w stawce VAT".
    void UpdateGoodsSearchControls();
    // The goods search with the page's controls; false when a check stopped it. Shows the dates the
    // range check settled on, refills the goods list and empties the positions list.
    bool UpdateGoodsList();
    // Sorts the goods rows by a column of the goods list; the caller refills the list.
    void SortGoodsList(int column);
    // Fills the sale lines and the positions list from the chosen goods rows.
    void UpdatePositionsList(const wxArrayInt& goodsRows);
    // The item data of the selected rows of the goods or positions list, in list order (emptied first).
    void GetSelectedGoods(wxArrayInt& indexes) const;
    void GetSelectedPositions(wxArrayInt& indexes) const;

    // --- Periodic report (zdv_main_frame_periodic.cpp) ---
    // Appends the list indexes of the daily-reports list's selected rows, in list order, without
    // emptying indexes.
    void GetSelectedReportIndexes(wxArrayInt& indexes) const;
    // The periodic report of the rows of state that selected points to (every row when the user
    // agrees with none selected): builds it, then asks for the output, the text preview allowed,
    // and writes a text or PDF file, opens the print preview or shows the text preview.
    void DoPeriodicReport(const wxArrayInt& selected, const DocumentListState& state);

protected:
    // --- zdv_main_frame.cpp ---
    void OnActivate(wxActivateEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    void OnIdle(wxIdleEvent& event) override;
    void OnMenuConfiguration(wxCommandEvent& event) override;
    void OnMenuExit(wxCommandEvent& event) override;
    void OnMenuAbout(wxCommandEvent& event) override;
    void OnGoodsSplitterSashChanging(wxSplitterEvent& event) override;
    // Shows the help contents when a help book was found; bound to nothing.
    void OnHelpContents(wxCommandEvent& event);

    // --- zdv_main_frame_tree.cpp ---
    void OnTreeItemActivated(wxTreeEvent& event) override;
    void OnTreeSelChanged(wxTreeEvent& event) override;
    void OnNotebookPageChanged(wxAuiNotebookEvent& event) override;

    // --- zdv_main_frame_documents_open.cpp ---
    void OnDocumentsListItemActivated(wxListEvent& event) override;
    void OnShowDocument(wxCommandEvent& event) override;
    void OnReportsListItemActivated(wxListEvent& event) override;

    // --- zdv_main_frame_goods.cpp ---
    void OnGoodsSearchKind(wxCommandEvent& event) override;
    void OnGoodsUseDates(wxCommandEvent& event) override;
    void OnGoodsListColClick(wxListEvent& event) override;
    void OnGoodsUpdate(wxCommandEvent& event) override;
    void OnGoodsReport(wxCommandEvent& event) override;
    void OnPositionsListItemActivated(wxListEvent& event) override;
    void OnPositionsUpdate(wxCommandEvent& event) override;
    void OnPositionsReport(wxCommandEvent& event) override;
    // --- zdv_main_frame_media.cpp ---
    void OnAddVolume(wxCommandEvent& event) override;
    void OnDelete(wxCommandEvent& event) override;

    // --- zdv_main_frame_periodic.cpp ---
    // "Raport okresowy": the periodic report of the daily-reports list's selection.
    void OnPeriodicReport(wxCommandEvent& event) override;

    // --- zdv_main_frame_documents.cpp ---
    void OnDocumentsFilter(wxCommandEvent& event) override;
    void OnDocumentsUseDates(wxCommandEvent& event) override;
    void OnDocumentsReport(wxCommandEvent& event) override;
    void OnReportsRangeKind(wxCommandEvent& event) override;
    void OnReportsFilter(wxCommandEvent& event) override;
    void OnReportsListSelection(wxListEvent& event) override;
    void OnReportsReport(wxCommandEvent& event) override;

private:
    // A splitter and the configuration key of its sash position.
    struct SashKey {
        const char* key;
        wxSplitterWindow* splitter;
    };
    std::array<SashKey, 3> SashKeys() const;
    void LoadTreeImages();
    // The saved rectangle (within the work area of its display) and maximised state; with none
    // saved, FirstStartRect.
    void RestoreWindowRect();
    // The window size at which every page shows as designed, measured on the window's layout at
    // its designed size: the lists' columns whole, the daily report's printout 40 columns wide
    // beside the daily-reports list, the goods list's designed pane over several rows of sale lines.
    wxSize PagesSize();
    // The widths the daily-reports page's two panes need: the list's with every column whole, the
    // detail's with the printout 40 columns wide.
    std::pair<int, int> ReportsPaneNeeds() const;
    // The sash of the daily-reports page that gives the list its need where the printout keeps its
    // own, and never less than the sash has now.
    int ReportsSashForList() const;
    // The rectangle of a first start: the pages' size with the window manager's decorations within
    // the display's work area, centred on it, and never smaller than the designed size.
    wxRect FirstStartRect(const wxSize& decorations);
    // Size and move events: remembers the rectangle while the window is neither maximised nor iconised.
    void OnRectChanged(wxEvent& event);
    // The tree side gives way to the pages: in a window too narrow for both at the width the user or
    // the program gave the tree side (SetTreeSideWidth), it narrows as far as the medium information
    // reads whole (the tree scrolls its labels), and widens back as the window grows. The window's
    // least width keeps both beside each other: the pages' widest row and the information whole.
    void SetTreeSideWidth(int width);
    void FitTreeSide();
    // The tree side's width as the user or the program last gave it, however the window narrowed it.
    int WantedTreeSideWidth() const;
    // The goods and daily-reports splitters lay out each size from the sash the user or the program
    // last gave them, at the length they had then, with their gravity, not from the size before: the
    // toolkit's passing sizes while it maps the window under a window manager (a few pixels, the
    // least size) would push the sash to its least and leave it there.
    struct KeptSash {
        int given = 0;         // the position the user or the program gave
        int givenLength = 0;   // the splitter's length then
        int fitted = -1;       // where the last size left the sash; -1 before the first
        int fittedLength = 0;  // the splitter's length then
    };
    void KeepSash(wxSplitterWindow* splitter, KeptSash& kept);
    void SaveLayout();
    // The columns of the goods and positions lists.
    void SetupGoodsLists();
    // Widens the positions list's columns, where needed, for the numbers and the printed lines of
    // the sale lines found.
    void FitPositionsColumns();
    // A listing of the goods list (positions false) or the positions list of the selected rows, or of
    // all rows after the question, to a file or the print preview.
    void OutputGoodsListing(const wxArrayInt& selected, bool positions);
    // --- zdv_main_frame_media.cpp ---
    // Adds the medium in mediumFolder (replacing the registered medium with replace) as long work,
    // its stop check the long work's ("Przerwij", a close of the program); the add's result and
    // messages, and whether a cancel came once the import's commit had begun. An exception on the
    // way is 1004 with its text among the messages.
    int RunAddWorker(const wxString& mediumFolder, bool replace, wxArrayString& messages, bool& cancelCameTooLate);
    // After an add: an open medium with later media registered asks which of them to delete.
    void GuardOpenMedium(const wxString& uniqueNumber, int mediumNumber, int deviceKind,
                         const std::vector<ZDVStorageVolDesc>& volumes);
    // Tells the user of a failed delete: that it was stopped and nothing changed, that another add or
    // delete held the register, or else failureText as an error.
    void ShowDeleteFailure(int result, const wxString& failureText);
    // Empties the four lists and the rows behind them.
    void ClearLists();
    // FollowRegisterChanges without remembering what the lists are filled from afterwards.
    RegisterFollowed FollowRegister();
    // The caches whose rows a list holds changed since the register was last followed.
    bool ListedRowsChanged() const;
    // --- zdv_main_frame_reports.cpp ---
    // Asks whether to list count rows, over kLargeListRows; true on Yes.
    bool ConfirmLargeList(std::int64_t count);
    // The print preview of a listing's plain text lines under title.
    void PreviewLines(const wxString& title, std::shared_ptr<const wxArrayString> lines);
    enum class ReportRun { Done, Stopped, Failed };
    // Runs report work (building, writing a file, counting preview pages) as long work; an exception
    // of the work is told to the user as an error (Failed).
    ReportRun RunReport(const std::function<void(ReportHost&)>& work);
    // A report's building (or the page count of its print preview) by RunReport; false when it did
    // not end, after telling the user when "Przerwij" stopped it.
    bool RunReportStep(const std::function<void(ReportHost&)>& work);
    // RunReportStep as the print preview's way of counting its pages.
    ReportWorkRunner ReportCounting();

    std::unique_ptr<wxHelpController> m_help;    // help book "doc.chm" (its "doc.htb" on this platform)
    std::unique_ptr<wxImageList> m_treeImages;   // media-tree images; the tree only borrows the list
    ZDVDocTypeNames m_typeNames;                 // names of document types and report subtypes
    GoodsListState m_goodsState;                 // rows and search of the "Sprzedaż" page
    DocumentListState m_documentsState;          // rows and filter of the documents list
    DocumentListState m_reportsState;            // rows and filter of the daily-reports list
    wxString m_mediaFolder;                      // see GetMediaFolder
    bool m_splittersRestored = false;            // the saved sash positions were applied
    int32_t m_documentViewWidth = 0;             // size of the document view last closed
    int32_t m_documentViewHeight = 0;
    std::unique_ptr<wxPrintData> m_printData;             // A4; every printout and preview
    std::unique_ptr<wxPageSetupDialogData> m_pageSetup;   // margins of every printout, 15 mm
    int m_idlePasses = 0;                        // idle events seen before the splitters were restored
    wxRect m_normalRect;                         // the rectangle when last neither maximised nor iconised
    wxSize m_firstStartPages;                    // PagesSize, measured once at construction
    int m_treeSideWidth = kMainSash;             // the tree side's width when the window has room for it
    int m_fittedSash = -1;                       // where FitTreeSide last put the tree side's sash
    KeptSash m_goodsSash;
    KeptSash m_reportsSash;
    bool m_reportDetailsPending = false;         // the daily-reports selection changed; OnIdle updates the details
    long long m_registerCounter = -1;            // the register's change counter when the tree was read
    // The caches' change counters of each cash register whose rows the lists may hold, when the
    // register was last followed; emptied with the lists.
    std::map<wxString, std::array<long long, 3>> m_listedCaches;
    wxString m_treeKey;                          // what the tree shows of every medium (see TreeKey)
};
