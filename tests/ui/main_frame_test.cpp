// Tests of the main window form: every identifier, label and initial state of the controls, the
// notebook pages in order, each event reaching its handler (a derived frame records the calls) and
// passing on by default, the minimum size and the one-shot splitter positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>


#include <wx/app.h>

#include "ui/main_frame.h"

namespace {

// Destroys a frame the way the framework does, after its events.
struct FrameDeleter {
    // Destroy on a top-level frame only queues it for deletion; the idle pass that follows lets
    // the application delete it, so a test's frame is gone before the next test builds another
    // with the same identifiers.
    void operator()(wxFrame* frame) const {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
};

// Every override records its own name and does not call Skip, so the event counts as processed and
// ProcessEvent returns true; EveryBindingReachesItsHandler relies on exactly that.
class RecordingFrame : public MainFrame {
public:
    // Built with the same size and style as PlainForm, so the recorded form and the plain form are
    // laid out alike.
    RecordingFrame() : MainFrame(nullptr, kIdMainFrame, "test", wxDefaultPosition, wxSize(848, 646),
                                 wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {}

    // Handler names in order of arrival; the binding test clears it before each event so one
    // event's calls can be counted alone.
    std::vector<std::string> calls;
    // The type of each event that reached OnReportsListSelection, since three event types share
    // that one handler and the name alone cannot tell them apart.
    std::vector<wxEventType> selectionEvents;

    // Accessors let the sash and virtual-list tests reach the form's own members rather than
    // searching for them by identifier.
    wxSplitterWindow* MainSplitter() const { return m_mainSplitter; }
    wxSplitterWindow* GoodsSplitter() const { return m_goodsSplitter; }
    wxSplitterWindow* ReportsSplitter() const { return m_reportsSplitter; }
    wxListCtrl* ReportsList() const { return m_reportsList; }

protected:
    void OnActivate(wxActivateEvent&) override { calls.push_back("OnActivate"); }
    void OnClose(wxCloseEvent&) override { calls.push_back("OnClose"); }
    void OnIdle(wxIdleEvent&) override { calls.push_back("OnIdle"); }
    void OnMenuConfiguration(wxCommandEvent&) override { calls.push_back("OnMenuConfiguration"); }
    void OnMenuExit(wxCommandEvent&) override { calls.push_back("OnMenuExit"); }
    void OnMenuAbout(wxCommandEvent&) override { calls.push_back("OnMenuAbout"); }
    void OnAddVolume(wxCommandEvent&) override { calls.push_back("OnAddVolume"); }
    void OnDelete(wxCommandEvent&) override { calls.push_back("OnDelete"); }
    void OnTreeItemActivated(wxTreeEvent&) override { calls.push_back("OnTreeItemActivated"); }
    void OnTreeSelChanged(wxTreeEvent&) override { calls.push_back("OnTreeSelChanged"); }
    void OnNotebookPageChanged(wxAuiNotebookEvent&) override { calls.push_back("OnNotebookPageChanged"); }
    void OnGoodsSearchKind(wxCommandEvent&) override { calls.push_back("OnGoodsSearchKind"); }
    void OnGoodsUseDates(wxCommandEvent&) override { calls.push_back("OnGoodsUseDates"); }
    void OnGoodsSplitterSashChanging(wxSplitterEvent&) override { calls.push_back("OnGoodsSplitterSashChanging"); }
    void OnGoodsListColClick(wxListEvent&) override { calls.push_back("OnGoodsListColClick"); }
    void OnGoodsUpdate(wxCommandEvent&) override { calls.push_back("OnGoodsUpdate"); }
    void OnGoodsReport(wxCommandEvent&) override { calls.push_back("OnGoodsReport"); }
    void OnPositionsListItemActivated(wxListEvent&) override { calls.push_back("OnPositionsListItemActivated"); }
    void OnPositionsUpdate(wxCommandEvent&) override { calls.push_back("OnPositionsUpdate"); }
    void OnPositionsReport(wxCommandEvent&) override { calls.push_back("OnPositionsReport"); }
    void OnDocumentsFilter(wxCommandEvent&) override { calls.push_back("OnDocumentsFilter"); }
    void OnDocumentsUseDates(wxCommandEvent&) override { calls.push_back("OnDocumentsUseDates"); }
    void OnDocumentsListItemActivated(wxListEvent&) override { calls.push_back("OnDocumentsListItemActivated"); }
    void OnShowDocument(wxCommandEvent&) override { calls.push_back("OnShowDocument"); }
    void OnDocumentsReport(wxCommandEvent&) override { calls.push_back("OnDocumentsReport"); }
    void OnReportsRangeKind(wxCommandEvent&) override { calls.push_back("OnReportsRangeKind"); }
    void OnReportsFilter(wxCommandEvent&) override { calls.push_back("OnReportsFilter"); }
    void OnReportsListItemActivated(wxListEvent&) override { calls.push_back("OnReportsListItemActivated"); }
    // Records the type as well as the name, so ReportsListSelectionChangesReachOneHandler can
    // check that each of the three selection events arrived.
    void OnReportsListSelection(wxListEvent& event) override {
        calls.push_back("OnReportsListSelection");
        selectionEvents.push_back(event.GetEventType());
    }
    void OnReportsReport(wxCommandEvent&) override { calls.push_back("OnReportsReport"); }
    void OnPeriodicReport(wxCommandEvent&) override { calls.push_back("OnPeriodicReport"); }
};

// The unmodified form, whose default handlers must skip; the deleter destroys it when the test's
// pointer goes out of scope.
std::unique_ptr<MainFrame, FrameDeleter> PlainForm() {
    return std::unique_ptr<MainFrame, FrameDeleter>(new MainFrame(
        nullptr, kIdMainFrame, "test", wxDefaultPosition, wxSize(848, 646), wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL));
}

// At most 50 pending events are dispatched, so a stream of events that keeps queuing more cannot
// hang the test; the idle pass afterwards is what MinimumSizeAndOneShotSashPositions needs before
// it reads the first sash positions.
void DispatchPending() {
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// The Polish letters in the source literals are UTF-8; converting explicitly keeps each comparison
// independent of the build's default string conversion.
wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// Searches only beneath the given window; the result is null both when no window has the id and
// when the window found is of another type.
template <typename T>
T* Find(wxWindow* frame, int id) {
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, frame));
}

TEST(MainFormTest, ControlsHaveTheirIdentifiersKindsAndLabels) {
    auto form = PlainForm();
    // IsKindOf accepts derived classes too, so a control may be a subclass of the listed kind; a
    // null label skips the label check, while the empty string of kIdReportsRangeKind is checked
    // to be empty.
    const struct {
        int id;
        wxClassInfo* kind;
        const char* label;  // nullptr: not checked
    } controls[] = {
        {kIdMainSplitter, wxCLASSINFO(wxSplitterWindow), nullptr},
        {kIdAddVolume, wxCLASSINFO(wxButton), "Dodaj"},
        {kIdDeleteVolume, wxCLASSINFO(wxButton), "Usuń"},
        {kIdVolumeTree, wxCLASSINFO(wxTreeCtrl), nullptr},
        {kIdInfoVolume, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdInfoReportRange, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdInfoDateRange, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdInfoVolumeState, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdInfoCacheState, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdMainNotebook, wxCLASSINFO(wxAuiNotebook), nullptr},
        {kIdGoodsPage, wxCLASSINFO(wxPanel), nullptr},
        {kIdGoodsSearchKind, wxCLASSINFO(wxRadioBox), "Rodzaj wyszukiwania"},
        {kIdGoodsRate, wxCLASSINFO(wxChoice), nullptr},
        {kIdGoodsFilter, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdGoodsFirstDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdGoodsLastDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdGoodsUseDates, wxCLASSINFO(wxCheckBox), "Użyj zakresu dat"},
        {kIdGoodsWithCancelled, wxCLASSINFO(wxCheckBox), "Uwzględnij dokumenty anulowane"},
        {kIdGoodsSplitter, wxCLASSINFO(wxSplitterWindow), nullptr},
        {kIdGoodsList, wxCLASSINFO(wxListCtrl), nullptr},
        {kIdGoodsUpdate, wxCLASSINFO(wxButton), "Uaktualnij listę"},
        {kIdGoodsReport, wxCLASSINFO(wxButton), "Raportuj"},
        {kIdPositionsList, wxCLASSINFO(wxListCtrl), nullptr},
        {kIdPositionsUpdate, wxCLASSINFO(wxButton), "Uaktualnij listę"},
        {kIdPositionsReport, wxCLASSINFO(wxButton), "Raportuj"},
        {kIdDocumentsPage, wxCLASSINFO(wxPanel), nullptr},
        {kIdDocumentsKind, wxCLASSINFO(wxChoice), nullptr},
        {kIdDocumentsVolume, wxCLASSINFO(wxChoice), nullptr},
        {kIdDocumentsFilter, wxCLASSINFO(wxButton), "Filtruj"},
        {kIdDocumentsFirstDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdDocumentsLastDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdDocumentsUseDates, wxCLASSINFO(wxCheckBox), "Uwzględnij daty"},
        {kIdDocumentsList, wxCLASSINFO(wxListCtrl), nullptr},
        {kIdShowDocument, wxCLASSINFO(wxButton), "Pokaż dokument"},
        {kIdDocumentsReport, wxCLASSINFO(wxButton), "Raportuj"},
        {kIdReportsPage, wxCLASSINFO(wxPanel), nullptr},
        {kIdReportsKind, wxCLASSINFO(wxChoice), nullptr},
        {kIdReportsRangeKind, wxCLASSINFO(wxRadioBox), ""},
        {kIdReportsFirstDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdReportsLastDate, wxCLASSINFO(wxDatePickerCtrl), nullptr},
        {kIdReportsFirstNumber, wxCLASSINFO(wxSpinCtrl), nullptr},
        {kIdReportsLastNumber, wxCLASSINFO(wxSpinCtrl), nullptr},
        {kIdReportsVolume, wxCLASSINFO(wxChoice), nullptr},
        {kIdReportsFilter, wxCLASSINFO(wxButton), "Filtruj"},
        {kIdReportsSplitter, wxCLASSINFO(wxSplitterWindow), nullptr},
        {kIdReportsList, wxCLASSINFO(wxListCtrl), nullptr},
        {kIdReportsReport, wxCLASSINFO(wxButton), "Raportuj"},
        {kIdPeriodicReport, wxCLASSINFO(wxButton), "Raport okresowy"},
        {kIdDetailDate, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdDetailNumber, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdDetailVolume, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdDetailNotebook, wxCLASSINFO(wxNotebook), nullptr},
        {kIdDailyReportPage, wxCLASSINFO(wxScrolledWindow), nullptr},
        {kIdDatabaseChanges, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdRamResetPage, wxCLASSINFO(wxPanel), nullptr},
        {kIdRamResetReason, wxCLASSINFO(wxTextCtrl), nullptr},
        {kIdRateChangePage, wxCLASSINFO(wxPanel), nullptr},
        {kIdChoosePage, wxCLASSINFO(wxPanel), nullptr},
        {kIdReportTextPanel, wxCLASSINFO(wxPanel), nullptr},
        {kIdReportText, wxCLASSINFO(wxRichTextCtrl), nullptr},
        {kIdStatusBar, wxCLASSINFO(wxStatusBar), nullptr},
    };
    for (const auto& c : controls) {
        wxWindow* window = wxWindow::FindWindowById(c.id, form.get());
        // ASSERT rather than EXPECT: the lines below dereference the window, which would crash on
        // null.
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_TRUE(window->IsKindOf(c.kind)) << c.id << " is " << window->GetClassInfo()->GetClassName();
        if (c.label) {
            EXPECT_EQ(window->GetLabel(), Utf8(c.label)) << c.id;
        }
    }
    // The 7 + 10 + 10 + 7 number fields of the daily-report details.
    for (int id = kIdDailyRateFirst; id <= kIdDatabaseChanges; ++id) EXPECT_NE(Find<wxTextCtrl>(form.get(), id), nullptr) << id;
    // The seven changed-rate fields have consecutive identifiers starting at kIdChangedRateFirst,
    // one per rate letter.
    for (int id = kIdChangedRateFirst; id < kIdChangedRateFirst + 7; ++id) EXPECT_NE(Find<wxTextCtrl>(form.get(), id), nullptr) << id;
    EXPECT_EQ(form->GetId(), kIdMainFrame);
    EXPECT_EQ(form->GetName(), "frame");
    // The names of the frame and of its status bar are checked as well as the identifiers, since
    // code can look windows up by name.
    EXPECT_EQ(form->GetStatusBar()->GetName(), "status_line");
}

TEST(MainFormTest, MenusPagesAndInitialState) {
    auto form = PlainForm();
    wxMenuBar* menus = form->GetMenuBar();
    // The count is asserted first because the labels below are read by index.
    ASSERT_EQ(menus->GetMenuCount(), 2u);
    EXPECT_EQ(menus->GetMenuLabelText(0), "Plik");
    EXPECT_EQ(menus->GetMenuLabelText(1), "Pomoc");
    EXPECT_EQ(menus->GetLabel(kIdMenuConfiguration), "Konfiguracja");
    EXPECT_EQ(menus->GetLabel(kIdMenuExit), Utf8("Zakończ"));
    EXPECT_EQ(menus->GetLabel(kIdMenuAbout), "O programie");

    auto* notebook = Find<wxAuiNotebook>(form.get(), kIdMainNotebook);
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), Utf8("Sprzedaż"));
    EXPECT_EQ(notebook->GetPageText(1), "Dokumenty");
    EXPECT_EQ(notebook->GetPageText(2), "Raporty");
    // The form opens on its third page, "Raporty", not on the first.
    EXPECT_EQ(notebook->GetSelection(), 2);
    EXPECT_EQ(notebook->GetPage(0)->GetId(), kIdGoodsPage);
    // Masking the style with every close, move and split flag must give zero: the user can neither
    // close, drag nor split the tabs.
    EXPECT_EQ(notebook->GetWindowStyleFlag() & (wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB |
                                                wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT),
              0);

    auto* details = Find<wxNotebook>(form.get(), kIdDetailNotebook);
    ASSERT_EQ(details->GetPageCount(), 4u);
    const char* detailPages[] = {"Raport dobowy", "Zerowanie ram", "Zmiana stawek", "Wybierz"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(details->GetPageText(i), detailPages[i]);
    EXPECT_EQ(details->GetSelection(), 0);
    // The detail notebook and the three detail fields start hidden; only the notebook's selection
    // is set.
    EXPECT_FALSE(details->IsShown());
    for (int id : {kIdDetailDate, kIdDetailNumber, kIdDetailVolume}) EXPECT_FALSE(Find<wxTextCtrl>(form.get(), id)->IsShown());

    auto* rate = Find<wxChoice>(form.get(), kIdGoodsRate);
    // Seven rates, the last of them "G", with the first one selected at start.
    ASSERT_EQ(rate->GetCount(), 7u);
    EXPECT_EQ(rate->GetString(6), "G");
    EXPECT_EQ(rate->GetSelection(), 0);
    auto* searchKind = Find<wxRadioBox>(form.get(), kIdGoodsSearchKind);
    ASSERT_EQ(searchKind->GetCount(), 2u);
    EXPECT_EQ(searchKind->GetString(0), Utf8("Sprzedaż w stawce VAT"));
    EXPECT_EQ(searchKind->GetString(1), "Stawki VAT dla towaru");
    auto* rangeKind = Find<wxRadioBox>(form.get(), kIdReportsRangeKind);
    ASSERT_EQ(rangeKind->GetCount(), 3u);
    EXPECT_EQ(rangeKind->GetString(0), Utf8("Bez dat/numerów"));
    EXPECT_EQ(rangeKind->GetString(1), Utf8("Według dat"));
    EXPECT_EQ(rangeKind->GetString(2), Utf8("Według numerów"));
    EXPECT_EQ(rangeKind->GetSelection(), 0);
    // These four choices hold no items when the form is built.
    for (int id : {kIdDocumentsKind, kIdDocumentsVolume, kIdReportsKind, kIdReportsVolume}) {
        EXPECT_EQ(Find<wxChoice>(form.get(), id)->GetCount(), 0u) << id;
    }
    for (int id : {kIdGoodsUseDates, kIdGoodsWithCancelled, kIdDocumentsUseDates}) {
        EXPECT_FALSE(Find<wxCheckBox>(form.get(), id)->GetValue()) << id;
    }
    // Both number fields accept 1 to 20000000 and start at 1.
    for (int id : {kIdReportsFirstNumber, kIdReportsLastNumber}) {
        auto* spin = Find<wxSpinCtrl>(form.get(), id);
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 20000000);
        EXPECT_EQ(spin->GetValue(), 1);
    }
    // The first field of each totals grid starts with this text while the next one is empty; the
    // totals fields are editable, the info and daily-rate fields are not.
    EXPECT_EQ(Find<wxTextCtrl>(form.get(), kIdReceiptTotalsFirst)->GetValue(), "1000000000,00");
    EXPECT_EQ(Find<wxTextCtrl>(form.get(), kIdInvoiceTotalsFirst)->GetValue(), "1000000000,00");
    EXPECT_TRUE(Find<wxTextCtrl>(form.get(), kIdReceiptTotalsFirst + 1)->GetValue().empty());
    EXPECT_FALSE(Find<wxTextCtrl>(form.get(), kIdInfoVolume)->IsEditable());
    EXPECT_FALSE(Find<wxTextCtrl>(form.get(), kIdDailyRateFirst)->IsEditable());
    EXPECT_TRUE(Find<wxTextCtrl>(form.get(), kIdReceiptTotalsFirst)->IsEditable());
    EXPECT_FALSE(Find<wxRichTextCtrl>(form.get(), kIdReportText)->IsEditable());
}

// One event per binding: where it is sent and which handler must receive it.
struct EventCase {
    int windowId;  // kIdMainFrame: the frame itself
    // Builds a new event for the target window; Send owns it and deletes it after processing.
    std::function<wxEvent*(wxWindow*)> make;
    const char* handler;
};

// For events constructed from a type and an id; setting the event object to the window makes the
// event look as if the control itself had sent it.
template <typename E>
std::function<wxEvent*(wxWindow*)> Command(wxEventType type) {
    return [type](wxWindow* w) {
        auto* event = new E(type, w->GetId());
        event->SetEventObject(w);
        return event;
    };
}

// One case per binding; the three reports-list selection types all expect the same handler, and
// menu events go to the frame carrying the menu item's id.
std::vector<EventCase> EventCases() {
    return {
        {kIdMainFrame, [](wxWindow* w) { return new wxActivateEvent(wxEVT_ACTIVATE, true, w->GetId()); }, "OnActivate"},
        {kIdMainFrame, [](wxWindow* w) { return new wxCloseEvent(wxEVT_CLOSE_WINDOW, w->GetId()); }, "OnClose"},
        {kIdMainFrame, [](wxWindow*) { return new wxIdleEvent; }, "OnIdle"},
        {kIdMainFrame, [](wxWindow*) { return new wxCommandEvent(wxEVT_MENU, kIdMenuConfiguration); }, "OnMenuConfiguration"},
        {kIdMainFrame, [](wxWindow*) { return new wxCommandEvent(wxEVT_MENU, kIdMenuExit); }, "OnMenuExit"},
        {kIdMainFrame, [](wxWindow*) { return new wxCommandEvent(wxEVT_MENU, kIdMenuAbout); }, "OnMenuAbout"},
        {kIdAddVolume, Command<wxCommandEvent>(wxEVT_BUTTON), "OnAddVolume"},
        {kIdDeleteVolume, Command<wxCommandEvent>(wxEVT_BUTTON), "OnDelete"},
        {kIdVolumeTree, [](wxWindow* w) { return new wxTreeEvent(wxEVT_TREE_ITEM_ACTIVATED, static_cast<wxTreeCtrl*>(w)); }, "OnTreeItemActivated"},
        {kIdVolumeTree, [](wxWindow* w) { return new wxTreeEvent(wxEVT_TREE_SEL_CHANGED, static_cast<wxTreeCtrl*>(w)); }, "OnTreeSelChanged"},
        {kIdMainNotebook, Command<wxAuiNotebookEvent>(wxEVT_AUINOTEBOOK_PAGE_CHANGED), "OnNotebookPageChanged"},
        {kIdGoodsSearchKind, Command<wxCommandEvent>(wxEVT_RADIOBOX), "OnGoodsSearchKind"},
        {kIdGoodsUseDates, Command<wxCommandEvent>(wxEVT_CHECKBOX), "OnGoodsUseDates"},
        {kIdGoodsSplitter, [](wxWindow* w) { return new wxSplitterEvent(wxEVT_SPLITTER_SASH_POS_CHANGING, static_cast<wxSplitterWindow*>(w)); }, "OnGoodsSplitterSashChanging"},
        {kIdGoodsList, Command<wxListEvent>(wxEVT_LIST_COL_CLICK), "OnGoodsListColClick"},
        {kIdGoodsUpdate, Command<wxCommandEvent>(wxEVT_BUTTON), "OnGoodsUpdate"},
        {kIdGoodsReport, Command<wxCommandEvent>(wxEVT_BUTTON), "OnGoodsReport"},
        {kIdPositionsList, Command<wxListEvent>(wxEVT_LIST_ITEM_ACTIVATED), "OnPositionsListItemActivated"},
        {kIdPositionsUpdate, Command<wxCommandEvent>(wxEVT_BUTTON), "OnPositionsUpdate"},
        {kIdPositionsReport, Command<wxCommandEvent>(wxEVT_BUTTON), "OnPositionsReport"},
        {kIdDocumentsFilter, Command<wxCommandEvent>(wxEVT_BUTTON), "OnDocumentsFilter"},
        {kIdDocumentsUseDates, Command<wxCommandEvent>(wxEVT_CHECKBOX), "OnDocumentsUseDates"},
        {kIdDocumentsList, Command<wxListEvent>(wxEVT_LIST_ITEM_ACTIVATED), "OnDocumentsListItemActivated"},
        {kIdShowDocument, Command<wxCommandEvent>(wxEVT_BUTTON), "OnShowDocument"},
        {kIdDocumentsReport, Command<wxCommandEvent>(wxEVT_BUTTON), "OnDocumentsReport"},
        {kIdReportsRangeKind, Command<wxCommandEvent>(wxEVT_RADIOBOX), "OnReportsRangeKind"},
        {kIdReportsFilter, Command<wxCommandEvent>(wxEVT_BUTTON), "OnReportsFilter"},
        {kIdReportsList, Command<wxListEvent>(wxEVT_LIST_ITEM_ACTIVATED), "OnReportsListItemActivated"},
        {kIdReportsList, Command<wxListEvent>(wxEVT_LIST_ITEM_DESELECTED), "OnReportsListSelection"},
        {kIdReportsList, Command<wxListEvent>(wxEVT_LIST_ITEM_FOCUSED), "OnReportsListSelection"},
        {kIdReportsList, Command<wxListEvent>(wxEVT_LIST_ITEM_SELECTED), "OnReportsListSelection"},
        {kIdReportsReport, Command<wxCommandEvent>(wxEVT_BUTTON), "OnReportsReport"},
        {kIdPeriodicReport, Command<wxCommandEvent>(wxEVT_BUTTON), "OnPeriodicReport"},
    };
}

// Every windowId other than kIdMainFrame must name a window beneath the frame, because the target
// is used without a check; the result is ProcessEvent's, true only when some handler processed the
// event without skipping.
bool Send(wxWindow* frame, const EventCase& c) {
    wxWindow* target = c.windowId == kIdMainFrame ? frame : wxWindow::FindWindowById(c.windowId, frame);
    std::unique_ptr<wxEvent> event(c.make(target));
    return target->GetEventHandler()->ProcessEvent(*event);
}

TEST(MainFormTest, EveryBindingReachesItsHandler) {
    std::unique_ptr<RecordingFrame, FrameDeleter> frame(new RecordingFrame);
    for (const EventCase& c : EventCases()) {
        frame->calls.clear();
        EXPECT_TRUE(Send(frame.get(), c)) << c.handler << ": an override that does not skip consumes the event";
        // Exactly one call per event proves that no event reaches a second handler; ASSERT stops
        // before calls[0] is read from an empty vector.
        ASSERT_EQ(frame->calls.size(), 1u) << c.handler;
        EXPECT_EQ(frame->calls[0], c.handler);
    }
}

TEST(MainFormTest, DefaultHandlersLetTheEventPassOn) {
    // Skipped by the form's handler and by nothing else handled, the event reports itself unprocessed.
    // The close request passes on to the frame's own close handling, which schedules its destruction.
    auto form = PlainForm();
    for (const EventCase& c : EventCases()) {
        if (std::string(c.handler) == "OnClose") {
            EXPECT_TRUE(Send(form.get(), c));
            // The frame is only scheduled here, still alive; FrameDeleter later runs the idle pass
            // that deletes it.
            EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(form.get()));
        } else {
            EXPECT_FALSE(Send(form.get(), c)) << c.handler << " must skip";
        }
    }
}

// A virtual list needs only a column and an item count; changing item states makes the toolkit
// send the selection notifications that the form binds.
TEST(MainFormTest, ReportsListSelectionChangesReachOneHandler) {
    std::unique_ptr<RecordingFrame, FrameDeleter> frame(new RecordingFrame);
    wxListCtrl* list = frame->ReportsList();
    list->InsertColumn(0, "Nr");
    list->SetItemCount(2);  // a virtual list
    // Row 0 is selected and focused, then deselected, then row 1 is focused: together these
    // changes give rise to a selected, a deselected and a focused event.
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    const auto seen = [&](wxEventType type) {
        return std::count(frame->selectionEvents.begin(), frame->selectionEvents.end(), type);
    };
    // At least one of each, since the toolkit may send more than one event for a single state
    // change.
    EXPECT_GE(seen(wxEVT_LIST_ITEM_SELECTED), 1);
    EXPECT_GE(seen(wxEVT_LIST_ITEM_DESELECTED), 1);
    EXPECT_GE(seen(wxEVT_LIST_ITEM_FOCUSED), 1);
    // Whatever the toolkit sent, nothing but the selection handler may have been called.
    for (const std::string& call : frame->calls) EXPECT_EQ(call, "OnReportsListSelection");
}

// The labels of every static text below window, depth first in creation order.
void CollectLabels(wxWindow* window, std::vector<wxString>& labels) {
    // Depth first in the order of GetChildren, which is creation order, so the expected list below
    // follows the form's construction.
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) labels.push_back(text->GetLabel());
        CollectLabels(child, labels);
    }
}

TEST(MainFormTest, FixedLabelsInOrderAndTheStylesTheControlsNeed) {
    auto form = PlainForm();
    std::vector<wxString> labels;
    CollectLabels(form.get(), labels);
    std::vector<wxString> expected;
    for (const char* label :
         {"Nośnik", "Zakres raportów", "Zakres dat", "Status nośnika", "Status w bazie",  // medium info
          "Stawka VAT", "Filtr towaru", "Znak % zast. ciąg znaków, '_' zast. 1 znak", "Data początkowa",
          "Data końcowa", "Zestawienie towarów w stawkach", "Zestawienie pozycji sprzedaży",  // "Sprzedaż"
          "Rodzaj", "Nośnik", "Data od:", "Data do:",                                         // "Dokumenty"
          "Rodzaj", "Od daty", "Do daty", "Od numeru", "Do numeru", "Nośnik",                 // "Raporty"
          "Data dokumentu", "Numer dokumentu", "Nośnik", "Stawki podatku VAT"}) {
        expected.push_back(Utf8(label));
    }
    // The seven rate letters label one row or column of each grid of rate fields.
    const char* const kSlots[] = {"A", "B", "C", "D", "E", "F", "G"};
    expected.insert(expected.end(), std::begin(kSlots), std::end(kSlots));
    expected.push_back(Utf8("Totalizery paragonów"));
    expected.push_back(Utf8("Totalizery faktur"));
    // After the two grid headings come the receipt and the invoice grid, each with the seven
    // letters and then its three column headings.
    for (int grid = 0; grid < 2; ++grid) {
        expected.insert(expected.end(), std::begin(kSlots), std::end(kSlots));
        for (const char* label : {"Kw.Anul.", "Il.Dok.", "Il.Anul."}) expected.push_back(label);
    }
    for (const char* label : {"Ilość zmian w bazie", "Powód zerowania", "Stawki podatku VAT"}) expected.push_back(Utf8(label));
    expected.insert(expected.end(), std::begin(kSlots), std::end(kSlots));
    expected.push_back(Utf8("Wybierz pozycję"));
    // Comparing the whole vector catches a missing, an extra or a reordered label alike.
    EXPECT_EQ(labels, expected);

    // The tree shows the media without its hidden root; the splitters keep their panes, and the
    // goods splitter shares a change of height between its two lists.
    auto* tree = Find<wxTreeCtrl>(form.get(), kIdVolumeTree);
    ASSERT_NE(tree, nullptr);
    for (long flag : {wxTR_HAS_BUTTONS, wxTR_LINES_AT_ROOT, wxTR_HIDE_ROOT}) EXPECT_TRUE(tree->HasFlag(flag)) << flag;
    const struct {
        int id;
        int minimumPane;
        double gravity;
    } splitters[] = {{kIdMainSplitter, 1, 0.0}, {kIdGoodsSplitter, 100, 0.5}, {kIdReportsSplitter, 1, 0.3}};
    // Minimum pane size, sash gravity and the 3D sash style are checked for each of the three
    // splitters.
    for (const auto& c : splitters) {
        auto* splitter = Find<wxSplitterWindow>(form.get(), c.id);
        ASSERT_NE(splitter, nullptr) << c.id;
        EXPECT_EQ(splitter->GetMinimumPaneSize(), c.minimumPane) << c.id;
        EXPECT_DOUBLE_EQ(splitter->GetSashGravity(), c.gravity) << c.id;
        EXPECT_TRUE(splitter->HasFlag(wxSP_3DSASH)) << c.id;
    }
}

TEST(MainFormTest, MinimumSizeAndOneShotSashPositions) {
    std::unique_ptr<RecordingFrame, FrameDeleter> frame(new RecordingFrame);
    frame->SetSize(1000, 800);  // resized before the first idle pass
    frame->Show();
    DispatchPending();
    // These exact positions are set once, after the first show and idle pass, even though the
    // frame was resized beforehand.
    EXPECT_EQ(frame->MainSplitter()->GetSashPosition(), 202);
    EXPECT_EQ(frame->GoodsSplitter()->GetSashPosition(), 200);
    // A position of 0 asks the toolkit for its default: the middle.
    EXPECT_NEAR(frame->ReportsSplitter()->GetSashPosition(), frame->ReportsSplitter()->GetSize().GetWidth() / 2, 3);

    // Later idle passes leave the sashes alone.
    frame->MainSplitter()->SetSashPosition(260);
    // Moved by hand after the first idle pass; the next pass must keep these positions, proving
    // the form sets them only once.
    frame->GoodsSplitter()->SetSashPosition(230);
    DispatchPending();
    EXPECT_EQ(frame->MainSplitter()->GetSashPosition(), 260);
    EXPECT_EQ(frame->GoodsSplitter()->GetSashPosition(), 230);

    frame->SetSize(300, 200);
    DispatchPending();
    // Asking for 300 x 200 leaves the frame no smaller than 600 x 550; GE allows for window
    // decorations that the toolkit adds to the size.
    EXPECT_GE(frame->GetSize().GetWidth(), 600);
    EXPECT_GE(frame->GetSize().GetHeight(), 550);
}

}  // namespace
