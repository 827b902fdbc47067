// MainFrame: builds the main window's controls depth first (each panel gets its sizer, is laid out and
// fitted), splits the splitters once both panes exist and connects the handlers in one table that also
// disconnects them when the window goes.
#include "ui/main_frame.h"

#include <algorithm>

#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/wrapsizer.h>

#include "ui/form_helpers.h"
#include "ui/toolkit_allocation.h"

namespace {

using form::AddStretch;
using form::AttachSizer;
using form::Grid;
using form::Label;
using form::Link;

constexpr int kGoodsMinimumPane = 100;
constexpr double kGoodsSashGravity = 0.5;

const wchar_t* const kRateLetters[7] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G"};

wxDatePickerCtrl* DatePicker(wxWindow* parent, int id) {
    return new wxDatePickerCtrl(parent, id, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
}

constexpr long kListStyle = wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_STATIC;

wxListCtrl* ListCtrl(wxWindow* parent, int id, long extraStyle) {
    return new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, kListStyle | extraStyle);
}

wxTextCtrl* NumberField(wxWindow* parent, int id, long extraStyle, int minWidth) {
    auto* field = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT | extraStyle);
    field->SetMinSize(wxSize(minWidth, -1));
    return field;
}

wxStaticText* Heading(wxWindow* parent, const wxString& text, const wxColour& background) {
    auto* heading = Label(parent, text, wxALIGN_CENTRE_HORIZONTAL);
    heading->Wrap(-1);
    heading->SetBackgroundColour(background);
    return heading;
}

// A page of the main notebook. Its filter rows wrap, so down to the designed window size it shows
// every control; only in a smaller window (the minimum beside the tree side) does it scroll.
wxScrolledWindow* NotebookPage(wxWindow* notebook, int id) {
    auto* page = new wxScrolledWindow(notebook, id, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL);
    page->SetScrollRate(5, 5);
    // How many rows the filters wrap onto is known only once the page has been laid out at its new
    // width; the scrolled extent follows then.
    page->Bind(wxEVT_SIZE, [page](wxSizeEvent& event) {
        event.Skip();
        page->CallAfter([page] { page->FitInside(); });
    });
    return page;
}

// How much the bottom edge of the view, `bottom` rows down from the top of `page`, shows of a
// button below `window` that it cuts (0 when it cuts none). Positions are the toolkit's own, taken
// as soon as a sizer has set them.
int ShownPartOfCutButton(wxWindow* page, wxWindow* window, int bottom) {
    int shown = 0;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown()) continue;
        int top = 0;
        for (wxWindow* w = child; w != page; w = w->GetParent()) top += w->GetPosition().y;
        if (dynamic_cast<wxButton*>(child) != nullptr && top < bottom && top + child->GetSize().y > bottom) {
            shown = std::max(shown, bottom - top);
        }
        shown = std::max(shown, ShownPartOfCutButton(page, child, bottom));
    }
    return shown;
}

// A page that scrolls ends its view between buttons: where the view's bottom edge cuts one, the
// empty `gap` above the lists grows by the part shown, so that the button lies wholly below the view
// and scrolling brings it in whole. A new size of the page starts again without the gap; the page's
// parts take their places some time after (each on its own size event), so the cut is looked for
// when the page is idle.
void EndViewBetweenButtons(wxScrolledWindow* page, wxSizerItem* gap) {
    // The toolkit is asked to place the moved parts on the screen too: the request of the page's own
    // layout can stop short of the window.
    const auto layOut = [page, gap](int height) {
        gap->AssignSpacer(wxSize(0, height));
        page->FitInside();
        page->Layout();
        AllocateAgain(page);
    };
    page->Bind(wxEVT_SIZE, [page, gap, layOut](wxSizeEvent& event) {
        event.Skip();
        if (gap->GetMinSize().y != 0) page->CallAfter([layOut] { layOut(0); });
    });
    page->Bind(wxEVT_IDLE, [page, gap, layOut](wxIdleEvent& event) {
        event.Skip();
        // Only a page taller than its view scrolls, and only there can the view's edge cut a button.
        const int height = page->GetClientSize().y;
        if (!page->IsShownOnScreen() || page->GetSizer()->GetMinSize().y - gap->GetMinSize().y <= height) return;
        if (const int shown = ShownPartOfCutButton(page, page, height); shown > 0) {
            layOut(gap->GetMinSize().y + shown);
        }
    });
}

// A row of a page's filter or search controls that wraps onto more rows when the page is narrower
// than it; the page's vertical box gives it the page's width, so the rows below move down with it.
// It asks only for the width of its widest group: asking for its current row's width would keep a
// scrolling page from ever narrowing it again.
class FilterRow : public wxWrapSizer {
public:
    FilterRow() : wxWrapSizer(wxHORIZONTAL, 0) {}

    wxSize CalcMin() override {
        int widest = 0;
        for (wxSizerItem* item : GetChildren()) {
            if (item->IsShown()) widest = std::max(widest, item->GetMinSizeWithBorder().x);
        }
        return wxSize(widest, wxWrapSizer::CalcMin().y);
    }
};

// A label with its control, kept together on one row when the filter row wraps.
wxSizer* Labelled(wxWindow* label, wxWindow* control) {
    auto* group = new wxBoxSizer(wxHORIZONTAL);
    group->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    group->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return group;
}

// Labels, and label-and-control groups, that stand one under the other get the width of the widest,
// so what follows them lines up as in a grid while the rows are whole.
void SameWidth(std::initializer_list<wxWindow*> labels) {
    int width = 0;
    for (wxWindow* label : labels) width = std::max(width, label->GetBestSize().x);
    for (wxWindow* label : labels) label->SetMinSize(wxSize(width, -1));
}

void SameWidth(std::initializer_list<wxSizer*> groups) {
    int width = 0;
    for (wxSizer* group : groups) width = std::max(width, group->GetMinSize().x);
    for (wxSizer* group : groups) group->SetMinSize(wxSize(width, -1));
}

// A row of two buttons pushed apart by a stretching spacer; in a pane narrower than both the right
// one goes on a row of its own.
wxSizer* ButtonRow(wxButton* left, wxButton* right) {
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    row->Add(left, 0, wxALL, 5);
    AddStretch(row);
    row->Add(right, 0, wxALL, 5);
    return row;
}

}  // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style) {
    Create(parent, id, title, pos, size, style, "frame");
    SetMinSize(wxSize(600, 550));
    BuildMenuBar();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSplitter = new wxSplitterWindow(this, kIdMainSplitter, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH);
    m_mainSplitter->Bind(wxEVT_IDLE, &MainFrame::OnMainSplitterIdle, this);
    m_mainSplitter->SetMinimumPaneSize(1);

    BuildTreeSide();

    m_notebookPanel = new wxPanel(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_notebookPanel->SetMinSize(wxSize(5, -1));
    auto* notebookSizer = new wxBoxSizer(wxVERTICAL);
    // None of the AUI notebook's own flags: tabs can be neither moved, split nor closed.
    m_mainNotebook = new wxAuiNotebook(m_notebookPanel, kIdMainNotebook, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_mainNotebook->AddPage(BuildGoodsPage(), wxString::FromUTF8("Sprzedaż"), false, wxNullBitmap);
    m_mainNotebook->AddPage(BuildDocumentsPage(), "Dokumenty", false, wxNullBitmap);
    m_mainNotebook->AddPage(BuildReportsPage(), "Raporty", true, wxNullBitmap);
    notebookSizer->Add(m_mainNotebook, 1, wxEXPAND, 0);
    AttachSizer(m_notebookPanel, notebookSizer);

    m_mainSplitter->SplitVertically(m_treePanel, m_notebookPanel, kMainSash);
    frameSizer->Add(m_mainSplitter, 1, wxEXPAND | wxALL, 5);

    SetSizer(frameSizer);
    Layout();
    CreateStatusBar(1, wxSTB_SIZEGRIP, kIdStatusBar, "status_line");
    Centre(wxBOTH);
    ConnectHandlers(true);
}

MainFrame::~MainFrame() {
    ConnectHandlers(false);
}

void MainFrame::BuildMenuBar() {
    m_menuBar = new wxMenuBar(0);
    m_fileMenu = new wxMenu();
    m_fileMenu->Append(new wxMenuItem(m_fileMenu, kIdMenuConfiguration, "Konfiguracja", wxEmptyString, wxITEM_NORMAL));
    m_fileMenu->Append(new wxMenuItem(m_fileMenu, kIdMenuExit, wxString::FromUTF8("Zakończ"), wxEmptyString, wxITEM_NORMAL));
    m_menuBar->Append(m_fileMenu, "Plik");
    m_helpMenu = new wxMenu();
    m_helpMenu->Append(new wxMenuItem(m_helpMenu, kIdMenuAbout, "O programie", wxEmptyString, wxITEM_NORMAL));
    m_menuBar->Append(m_helpMenu, "Pomoc");
    SetMenuBar(m_menuBar);
}

wxPanel* MainFrame::BuildTreeSide() {
    m_treePanel = new wxPanel(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_treePanel->SetMinSize(wxSize(5, -1));
    wxFlexGridSizer* treeSizer = Grid(1);
    treeSizer->AddGrowableCol(0);
    treeSizer->AddGrowableRow(1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxButton(m_treePanel, kIdAddVolume, "Dodaj");
    m_addButton->SetMinSize(wxSize(40, -1));
    buttons->Add(m_addButton, 0, wxALL, 1);
    m_deleteButton = new wxButton(m_treePanel, kIdDeleteVolume, wxString::FromUTF8("Usuń"));
    m_deleteButton->SetMinSize(wxSize(40, -1));
    buttons->Add(m_deleteButton, 0, wxALL, 1);
    treeSizer->Add(buttons, 1, wxEXPAND, 0);

    m_volumeTree = new wxTreeCtrl(m_treePanel, kIdVolumeTree, wxDefaultPosition, wxDefaultSize,
                                  wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_STATIC);
    treeSizer->Add(m_volumeTree, 0, wxEXPAND, 0);

    m_infoPanel = new wxPanel(m_treePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxFlexGridSizer* infoSizer = Grid(2);
    infoSizer->AddGrowableCol(1);
    const struct {
        const char* label;
        int id;
        wxTextCtrl** field;
    } infoRows[] = {
        {"Nośnik", kIdInfoVolume, &m_infoVolume},
        {"Zakres raportów", kIdInfoReportRange, &m_infoReportRange},
        {"Zakres dat", kIdInfoDateRange, &m_infoDateRange},
        {"Status nośnika", kIdInfoVolumeState, &m_infoVolumeState},
        {"Status w bazie", kIdInfoCacheState, &m_infoCacheState},
    };
    for (const auto& row : infoRows) {
        infoSizer->Add(Label(m_infoPanel, wxString::FromUTF8(row.label)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        auto* field = new wxTextCtrl(m_infoPanel, row.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY | wxBORDER_STATIC);
        field->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        field->SetMinSize(wxSize(-1, 18));
        infoSizer->Add(field, 0, wxALL | wxEXPAND, 1);
        *row.field = field;
    }
    AttachSizer(m_infoPanel, infoSizer);
    treeSizer->Add(m_infoPanel, 1, wxEXPAND, 0);

    AttachSizer(m_treePanel, treeSizer);
    return m_treePanel;
}

wxPanel* MainFrame::BuildGoodsPage() {
    wxScrolledWindow* scrolled = NotebookPage(m_mainNotebook, kIdGoodsPage);
    m_goodsPage = scrolled;
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* page = m_goodsPage;

    // The search kind beside its criteria; in a narrow page the criteria go under it.
    auto* searchRow = new FilterRow();
    const wxString searchKinds[] = {wxString::FromUTF8("Sprzedaż w stawce VAT"), "Stawki VAT dla towaru"};
    m_goodsSearchKind = new wxRadioBox(page, kIdGoodsSearchKind, "Rodzaj wyszukiwania", wxDefaultPosition,
                                       wxDefaultSize, 2, searchKinds, 1, wxRA_SPECIFY_COLS);
    m_goodsSearchKind->SetSelection(0);
    searchRow->Add(m_goodsSearchKind, 0, wxALL, 2);

    // Each criterion on a row of its own, the hint under the name's field spanning both columns: so
    // the block fits the page beside the tree side at the window's minimum size.
    auto* criteria = new wxGridBagSizer();
    const auto addRow = [&](int row, const wxString& label, wxWindow* control) {
        criteria->Add(Label(page, label), wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        criteria->Add(control, wxGBPosition(row, 1), wxDefaultSpan, wxALL, 3);
    };
    wxArrayString rateLetters;
    for (const wchar_t* letter : kRateLetters) rateLetters.Add(letter);
    m_goodsRate = new wxChoice(page, kIdGoodsRate, wxDefaultPosition, wxDefaultSize, rateLetters);
    m_goodsRate->SetSelection(0);
    addRow(0, "Stawka VAT", m_goodsRate);
    m_goodsFilter = new wxTextCtrl(page, kIdGoodsFilter, wxEmptyString);
    addRow(1, "Filtr towaru", m_goodsFilter);
    criteria->GetItem(m_goodsFilter)->SetFlag(wxEXPAND | wxALL);
    wxStaticText* hint = Label(page, wxString::FromUTF8("Znak % zast. ciąg znaków, '_' zast. 1 znak"));
    hint->SetFont(wxFont(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    criteria->Add(hint, wxGBPosition(2, 0), wxGBSpan(1, 2), wxALIGN_RIGHT | wxLEFT | wxRIGHT, 3);
    m_goodsFirstDate = DatePicker(page, kIdGoodsFirstDate);
    addRow(3, wxString::FromUTF8("Data początkowa"), m_goodsFirstDate);
    m_goodsLastDate = DatePicker(page, kIdGoodsLastDate);
    addRow(4, wxString::FromUTF8("Data końcowa"), m_goodsLastDate);
    searchRow->Add(criteria, 0, wxLEFT | wxRIGHT, 5);
    pageSizer->Add(searchRow, 0, wxEXPAND | wxALL, 3);

    auto* checks = new FilterRow();
    m_goodsUseDates = new wxCheckBox(page, kIdGoodsUseDates, wxString::FromUTF8("Użyj zakresu dat"));
    checks->Add(m_goodsUseDates, 0, wxALL, 3);
    m_goodsWithCancelled = new wxCheckBox(page, kIdGoodsWithCancelled, wxString::FromUTF8("Uwzględnij dokumenty anulowane"));
    checks->Add(m_goodsWithCancelled, 0, wxALL, 3);
    pageSizer->Add(checks, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    EndViewBetweenButtons(scrolled, pageSizer->AddSpacer(0));

    pageSizer->Add(new wxStaticLine(m_goodsPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxALL, 2);
    pageSizer->Add(Heading(m_goodsPage, wxString::FromUTF8("Zestawienie towarów w stawkach"), wxColour(255, 255, 159)),
                   0, wxEXPAND | wxALL, 1);

    m_goodsSplitter = new wxSplitterWindow(m_goodsPage, kIdGoodsSplitter, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH);
    m_goodsSplitter->Bind(wxEVT_IDLE, &MainFrame::OnGoodsSplitterIdle, this);
    m_goodsSplitter->SetMinimumPaneSize(kGoodsMinimumPane);
    // Both lists share a change of height: a window made small and large again gives the goods list
    // its rows back, instead of keeping the least pane the small window left it.
    m_goodsSplitter->SetSashGravity(kGoodsSashGravity);

    m_goodsListPanel = new wxPanel(m_goodsSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* goodsBox = new wxBoxSizer(wxVERTICAL);
    m_goodsList = ListCtrl(m_goodsListPanel, kIdGoodsList, 0);
    goodsBox->Add(m_goodsList, 1, wxEXPAND, 0);
    m_goodsUpdateButton = new wxButton(m_goodsListPanel, kIdGoodsUpdate, wxString::FromUTF8("Uaktualnij listę"));
    m_goodsReportButton = new wxButton(m_goodsListPanel, kIdGoodsReport, "Raportuj");
    goodsBox->Add(ButtonRow(m_goodsUpdateButton, m_goodsReportButton), 0, wxEXPAND, 5);
    AttachSizer(m_goodsListPanel, goodsBox);

    m_positionsPanel = new wxPanel(m_goodsSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* positionsBox = new wxBoxSizer(wxVERTICAL);
    // Expanded, the heading spans the pane; a centring flag would add nothing.
    positionsBox->Add(
        Heading(m_positionsPanel, wxString::FromUTF8("Zestawienie pozycji sprzedaży"), wxColour(176, 255, 176)), 0,
        wxEXPAND | wxALL, 1);
    // Virtual: a search may give hundreds of thousands of sale lines.
    m_positionsList = new VirtualListCtrl(m_positionsPanel, kIdPositionsList, kListStyle | wxLC_NO_SORT_HEADER);
    m_positionsList->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                    wxFONTWEIGHT_NORMAL));
    positionsBox->Add(m_positionsList, 1, wxEXPAND, 0);
    m_positionsUpdateButton = new wxButton(m_positionsPanel, kIdPositionsUpdate, wxString::FromUTF8("Uaktualnij listę"));
    m_positionsReportButton = new wxButton(m_positionsPanel, kIdPositionsReport, "Raportuj");
    positionsBox->Add(ButtonRow(m_positionsUpdateButton, m_positionsReportButton), 0, wxEXPAND, 5);
    AttachSizer(m_positionsPanel, positionsBox);

    m_goodsSplitter->SplitHorizontally(m_goodsListPanel, m_positionsPanel, kGoodsSash);
    // Room for the two panes at their least, whatever width the lists' columns would like: the page
    // scrolls only when even that does not fit.
    m_goodsSplitter->SetMinSize(wxSize(1, 2 * kGoodsMinimumPane + m_goodsSplitter->GetSashSize()));
    pageSizer->Add(m_goodsSplitter, 1, wxEXPAND | wxALL, 5);

    AttachSizer(m_goodsPage, pageSizer);
    return m_goodsPage;
}

wxPanel* MainFrame::BuildDocumentsPage() {
    m_documentsPage = NotebookPage(m_mainNotebook, kIdDocumentsPage);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* firstRow = new FilterRow();
    m_documentsKind = new wxChoice(m_documentsPage, kIdDocumentsKind);
    firstRow->Add(Labelled(Label(m_documentsPage, "Rodzaj"), m_documentsKind));
    m_documentsVolume = new wxChoice(m_documentsPage, kIdDocumentsVolume);
    firstRow->Add(Labelled(Label(m_documentsPage, wxString::FromUTF8("Nośnik")), m_documentsVolume));
    m_documentsFilterButton = new wxButton(m_documentsPage, kIdDocumentsFilter, "Filtruj");
    firstRow->Add(m_documentsFilterButton, 0, wxALL, 5);
    pageSizer->Add(firstRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* secondRow = new FilterRow();
    m_documentsFirstDate = DatePicker(m_documentsPage, kIdDocumentsFirstDate);
    secondRow->Add(Labelled(Label(m_documentsPage, "Data od:"), m_documentsFirstDate));
    m_documentsLastDate = DatePicker(m_documentsPage, kIdDocumentsLastDate);
    secondRow->Add(Labelled(Label(m_documentsPage, "Data do:"), m_documentsLastDate));
    m_documentsUseDates = new wxCheckBox(m_documentsPage, kIdDocumentsUseDates, wxString::FromUTF8("Uwzględnij daty"));
    secondRow->Add(m_documentsUseDates, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pageSizer->Add(secondRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    pageSizer->Add(new wxStaticLine(m_documentsPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxALL, 2);
    m_documentsList = new VirtualListCtrl(m_documentsPage, kIdDocumentsList, kListStyle);
    // However many its columns and rows, the list scrolls them itself: the page need only hold its
    // heading and a few rows.
    m_documentsList->SetMinSize(wxSize(1, 100));
    pageSizer->Add(m_documentsList, 1, wxEXPAND, 0);

    m_showDocumentButton = new wxButton(m_documentsPage, kIdShowDocument, wxString::FromUTF8("Pokaż dokument"));
    m_documentsReportButton = new wxButton(m_documentsPage, kIdDocumentsReport, "Raportuj");
    pageSizer->Add(ButtonRow(m_showDocumentButton, m_documentsReportButton), 0, wxEXPAND, 5);

    AttachSizer(m_documentsPage, pageSizer);
    return m_documentsPage;
}

wxPanel* MainFrame::BuildReportsPage() {
    m_reportsPage = NotebookPage(m_mainNotebook, kIdReportsPage);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* page = m_reportsPage;

    auto* kindRow = new FilterRow();
    m_reportsKind = new wxChoice(page, kIdReportsKind);
    kindRow->Add(Labelled(Label(page, "Rodzaj"), m_reportsKind));
    pageSizer->Add(kindRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    const wxString rangeKinds[] = {wxString::FromUTF8("Bez dat/numerów"), wxString::FromUTF8("Według dat"),
                                   wxString::FromUTF8("Według numerów")};
    m_reportsRangeKind = new wxRadioBox(page, kIdReportsRangeKind, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3,
                                        rangeKinds, 3, wxRA_SPECIFY_COLS);
    m_reportsRangeKind->SetSelection(0);
    // On a row of its own: beside the kind, once its choice holds the subtype names, the three
    // options are wider than the page at the designed window size.
    pageSizer->Add(m_reportsRangeKind, 0, wxLEFT | wxRIGHT, 10);

    // Dates over numbers, each pair wrapping on its own.
    auto* datesRow = new FilterRow();
    auto* firstDateLabel = Label(page, "Od daty");
    m_reportsFirstDate = DatePicker(page, kIdReportsFirstDate);
    wxSizer* firstDate = Labelled(firstDateLabel, m_reportsFirstDate);
    datesRow->Add(firstDate);
    auto* lastDateLabel = Label(page, "Do daty");
    m_reportsLastDate = DatePicker(page, kIdReportsLastDate);
    datesRow->Add(Labelled(lastDateLabel, m_reportsLastDate));
    pageSizer->Add(datesRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* numbersRow = new FilterRow();
    const struct {
        const char* label;
        int id;
        wxSpinCtrl** spin;
    } numberFields[] = {{"Od numeru", kIdReportsFirstNumber, &m_reportsFirstNumber},
                        {"Do numeru", kIdReportsLastNumber, &m_reportsLastNumber}};
    wxStaticText* numberLabels[2] = {};
    wxSizer* firstNumber = nullptr;
    for (size_t i = 0; i < 2; ++i) {
        const auto& field = numberFields[i];
        numberLabels[i] = Label(page, field.label);
        auto* spin = new wxSpinCtrl(page, field.id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                                    20000000, 1);
        // Narrower than the toolkit wants it, a GTK spin control loses its buttons.
        spin->SetMinSize(wxSize(std::max(90, spin->GetBestSize().GetWidth()), -1));
        wxSizer* group = Labelled(numberLabels[i], spin);
        numbersRow->Add(group);
        if (i == 0) firstNumber = group;
        *field.spin = spin;
    }
    pageSizer->Add(numbersRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    SameWidth({firstDateLabel, numberLabels[0]});
    SameWidth({lastDateLabel, numberLabels[1]});
    SameWidth({firstDate, firstNumber});

    auto* volumeRow = new FilterRow();
    m_reportsVolume = new wxChoice(page, kIdReportsVolume);
    volumeRow->Add(Labelled(Label(page, wxString::FromUTF8("Nośnik")), m_reportsVolume));
    m_reportsFilterButton = new wxButton(page, kIdReportsFilter, "Filtruj");
    volumeRow->Add(m_reportsFilterButton, 0, wxALL, 5);
    pageSizer->Add(volumeRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_reportsSplitter =
        new wxSplitterWindow(m_reportsPage, kIdReportsSplitter, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH);
    m_reportsSplitter->SetSashGravity(0.3);
    m_reportsSplitter->Bind(wxEVT_IDLE, &MainFrame::OnReportsSplitterIdle, this);
    m_reportsSplitter->SetMinimumPaneSize(1);

    m_reportsListPanel = new wxPanel(m_reportsSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* listBox = new wxBoxSizer(wxVERTICAL);
    m_reportsList = new VirtualListCtrl(m_reportsListPanel, kIdReportsList, kListStyle | wxLC_NO_SORT_HEADER);
    listBox->Add(m_reportsList, 1, wxEXPAND, 0);
    m_reportsReportButton = new wxButton(m_reportsListPanel, kIdReportsReport, "Raportuj");
    m_periodicReportButton = new wxButton(m_reportsListPanel, kIdPeriodicReport, "Raport okresowy");
    listBox->Add(ButtonRow(m_reportsReportButton, m_periodicReportButton), 0, wxEXPAND, 5);
    AttachSizer(m_reportsListPanel, listBox);

    m_reportsSplitter->SplitVertically(m_reportsListPanel, BuildReportDetail(m_reportsSplitter), kReportsSash);
    m_reportsSplitter->SetMinSize(wxSize(1, -1));
    pageSizer->Add(m_reportsSplitter, 1, wxEXPAND, 0);

    AttachSizer(m_reportsPage, pageSizer);
    return m_reportsPage;
}

wxPanel* MainFrame::BuildReportDetail(wxWindow* parent) {
    m_reportDetailPanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* detailBox = new wxBoxSizer(wxVERTICAL);

    wxFlexGridSizer* header = Grid(2);
    header->AddGrowableCol(1);
    const struct {
        const char* label;
        int id;
        wxStaticText** labelCtrl;
        wxTextCtrl** field;
    } headerRows[] = {
        {"Data dokumentu", kIdDetailDate, &m_detailDateLabel, &m_detailDate},
        {"Numer dokumentu", kIdDetailNumber, &m_detailNumberLabel, &m_detailNumber},
        {"Nośnik", kIdDetailVolume, &m_detailVolumeLabel, &m_detailVolume},
    };
    for (const auto& row : headerRows) {
        *row.labelCtrl = Label(m_reportDetailPanel, wxString::FromUTF8(row.label));
        (*row.labelCtrl)->Hide();
        header->Add(*row.labelCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *row.field = new wxTextCtrl(m_reportDetailPanel, row.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
        (*row.field)->Hide();
        header->Add(*row.field, 0, (row.id == kIdDetailDate ? wxEXPAND : 0) | wxALL, 5);
    }
    detailBox->Add(header, 0, wxEXPAND | wxALL, 5);

    // The flat tab style exists only in old Windows builds of the toolkit; GTK draws its own tabs.
    m_detailNotebook = new wxNotebook(m_reportDetailPanel, kIdDetailNotebook, wxDefaultPosition, wxDefaultSize, 0);
    m_detailNotebook->Hide();
    m_detailNotebook->AddPage(BuildDailyReportPage(m_detailNotebook), "Raport dobowy", true);

    m_ramResetPage = new wxPanel(m_detailNotebook, kIdRamResetPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* ramBox = new wxBoxSizer(wxHORIZONTAL);
    ramBox->Add(Label(m_ramResetPage, wxString::FromUTF8("Powód zerowania")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ramResetReason = new wxTextCtrl(m_ramResetPage, kIdRamResetReason, wxEmptyString);
    ramBox->Add(m_ramResetReason, 1, wxALL, 5);
    AttachSizer(m_ramResetPage, ramBox);
    m_detailNotebook->AddPage(m_ramResetPage, "Zerowanie ram", false);

    m_rateChangePage = new wxPanel(m_detailNotebook, kIdRateChangePage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* rateBox = new wxBoxSizer(wxVERTICAL);
    rateBox->Add(Label(m_rateChangePage, "Stawki podatku VAT"), 0, wxALL, 5);
    wxFlexGridSizer* rates = Grid(6);
    for (int i = 0; i < 7; ++i) {
        rates->Add(Label(m_rateChangePage, kRateLetters[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_changedRates[i] = NumberField(m_rateChangePage, kIdChangedRateFirst + i, wxTE_READONLY, 50);
        rates->Add(m_changedRates[i], 0, wxALL, 5);
    }
    rateBox->Add(rates, 0, wxEXPAND, 5);
    AttachSizer(m_rateChangePage, rateBox);
    m_detailNotebook->AddPage(m_rateChangePage, "Zmiana stawek", false);

    m_choosePage = new wxPanel(m_detailNotebook, kIdChoosePage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* chooseBox = new wxBoxSizer(wxVERTICAL);
    AddStretch(chooseBox);
    chooseBox->Add(Label(m_choosePage, wxString::FromUTF8("Wybierz pozycję"), wxALIGN_CENTRE_HORIZONTAL), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddStretch(chooseBox);
    AttachSizer(m_choosePage, chooseBox);
    m_detailNotebook->AddPage(m_choosePage, "Wybierz", false);
    detailBox->Add(m_detailNotebook, 1, wxEXPAND, 0);

    m_reportTextPanel = new wxPanel(m_reportDetailPanel, kIdReportTextPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* textBox = new wxBoxSizer(wxVERTICAL);
    m_reportText = new wxRichTextCtrl(m_reportTextPanel, kIdReportText, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxRE_READONLY | wxHSCROLL | wxVSCROLL | wxBORDER_NONE | wxWANTS_CHARS);
    textBox->Add(m_reportText, 1, wxEXPAND, 0);
    AttachSizer(m_reportTextPanel, textBox);
    detailBox->Add(m_reportTextPanel, 1, wxEXPAND | wxALL, 1);

    AttachSizer(m_reportDetailPanel, detailBox);
    return m_reportDetailPanel;
}

wxScrolledWindow* MainFrame::BuildDailyReportPage(wxWindow* parent) {
    m_dailyReportPage = new wxScrolledWindow(parent, kIdDailyReportPage, wxDefaultPosition, wxDefaultSize,
                                             wxHSCROLL | wxVSCROLL);
    m_dailyReportPage->SetScrollRate(5, 5);
    wxFlexGridSizer* pageSizer = Grid(1);
    pageSizer->AddGrowableCol(0);

    pageSizer->Add(Label(m_dailyReportPage, "Stawki podatku VAT"), 0, wxALL, 5);
    wxFlexGridSizer* rates = Grid(8);
    for (int i = 0; i < 7; ++i) {
        rates->Add(Label(m_dailyReportPage, kRateLetters[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_dailyRates[i] = NumberField(m_dailyReportPage, kIdDailyRateFirst + i, wxTE_READONLY, 50);
        rates->Add(m_dailyRates[i], 0, wxALL, 5);
    }
    AddStretch(rates);
    AddStretch(rates);
    pageSizer->Add(rates, 1, wxEXPAND, 5);

    const wchar_t* const totalLabels[10] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"Kw.Anul.", L"Il.Dok.", L"Il.Anul."};
    wxFlexGridSizer* totals = Grid(2);
    totals->Add(Label(m_dailyReportPage, wxString::FromUTF8("Totalizery paragonów")), 0, wxALL, 5);
    totals->Add(Label(m_dailyReportPage, "Totalizery faktur"), 0, wxALL, 5);
    for (auto* fields : {&m_receiptTotals, &m_invoiceTotals}) {
        const int firstId = fields == &m_receiptTotals ? kIdReceiptTotalsFirst : kIdInvoiceTotalsFirst;
        wxFlexGridSizer* column = Grid(2);
        for (int i = 0; i < 10; ++i) {
            column->Add(Label(m_dailyReportPage, totalLabels[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            (*fields)[i] = NumberField(m_dailyReportPage, firstId + i, 0, i < 8 ? 90 : 60);
            column->Add((*fields)[i], 0, wxALL, 5);
        }
        (*fields)[0]->ChangeValue("1000000000,00");
        totals->Add(column, 1, wxEXPAND, 5);
    }
    pageSizer->Add(totals, 1, wxEXPAND, 5);

    auto* changes = Grid(2);
    changes->Add(Label(m_dailyReportPage, wxString::FromUTF8("Ilość zmian w bazie")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_databaseChanges = NumberField(m_dailyReportPage, kIdDatabaseChanges, 0, 80);
    changes->Add(m_databaseChanges, 0, wxALL, 5);
    pageSizer->Add(changes, 1, wxEXPAND, 5);

    AttachSizer(m_dailyReportPage, pageSizer);
    return m_dailyReportPage;
}

void MainFrame::ConnectHandlers(bool connect) {
    Link(connect, this, wxEVT_ACTIVATE, &MainFrame::OnActivate, this);
    Link(connect, this, wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Link(connect, this, wxEVT_IDLE, &MainFrame::OnIdle, this);
    Link(connect, this, wxEVT_MENU, &MainFrame::OnMenuConfiguration, this, kIdMenuConfiguration);
    Link(connect, this, wxEVT_MENU, &MainFrame::OnMenuExit, this, kIdMenuExit);
    Link(connect, this, wxEVT_MENU, &MainFrame::OnMenuAbout, this, kIdMenuAbout);
    Link(connect, m_addButton, wxEVT_BUTTON, &MainFrame::OnAddVolume, this);
    Link(connect, m_deleteButton, wxEVT_BUTTON, &MainFrame::OnDelete, this);
    Link(connect, m_volumeTree, wxEVT_TREE_ITEM_ACTIVATED, &MainFrame::OnTreeItemActivated, this);
    Link(connect, m_volumeTree, wxEVT_TREE_SEL_CHANGED, &MainFrame::OnTreeSelChanged, this);
    Link(connect, m_mainNotebook, wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrame::OnNotebookPageChanged, this);
    Link(connect, m_goodsSearchKind, wxEVT_RADIOBOX, &MainFrame::OnGoodsSearchKind, this);
    Link(connect, m_goodsUseDates, wxEVT_CHECKBOX, &MainFrame::OnGoodsUseDates, this);
    Link(connect, m_goodsSplitter, wxEVT_SPLITTER_SASH_POS_CHANGING, &MainFrame::OnGoodsSplitterSashChanging, this);
    Link(connect, m_goodsList, wxEVT_LIST_COL_CLICK, &MainFrame::OnGoodsListColClick, this);
    Link(connect, m_goodsUpdateButton, wxEVT_BUTTON, &MainFrame::OnGoodsUpdate, this);
    Link(connect, m_goodsReportButton, wxEVT_BUTTON, &MainFrame::OnGoodsReport, this);
    Link(connect, m_positionsList, wxEVT_LIST_ITEM_ACTIVATED, &MainFrame::OnPositionsListItemActivated, this);
    Link(connect, m_positionsUpdateButton, wxEVT_BUTTON, &MainFrame::OnPositionsUpdate, this);
    Link(connect, m_positionsReportButton, wxEVT_BUTTON, &MainFrame::OnPositionsReport, this);
    Link(connect, m_documentsFilterButton, wxEVT_BUTTON, &MainFrame::OnDocumentsFilter, this);
    Link(connect, m_documentsUseDates, wxEVT_CHECKBOX, &MainFrame::OnDocumentsUseDates, this);
    Link(connect, m_documentsList, wxEVT_LIST_ITEM_ACTIVATED, &MainFrame::OnDocumentsListItemActivated, this);
    Link(connect, m_showDocumentButton, wxEVT_BUTTON, &MainFrame::OnShowDocument, this);
    Link(connect, m_documentsReportButton, wxEVT_BUTTON, &MainFrame::OnDocumentsReport, this);
    Link(connect, m_reportsRangeKind, wxEVT_RADIOBOX, &MainFrame::OnReportsRangeKind, this);
    Link(connect, m_reportsFilterButton, wxEVT_BUTTON, &MainFrame::OnReportsFilter, this);
    Link(connect, m_reportsList, wxEVT_LIST_ITEM_ACTIVATED, &MainFrame::OnReportsListItemActivated, this);
    Link(connect, m_reportsList, wxEVT_LIST_ITEM_DESELECTED, &MainFrame::OnReportsListSelection, this);
    Link(connect, m_reportsList, wxEVT_LIST_ITEM_FOCUSED, &MainFrame::OnReportsListSelection, this);
    Link(connect, m_reportsList, wxEVT_LIST_ITEM_SELECTED, &MainFrame::OnReportsListSelection, this);
    Link(connect, m_reportsReportButton, wxEVT_BUTTON, &MainFrame::OnReportsReport, this);
    Link(connect, m_periodicReportButton, wxEVT_BUTTON, &MainFrame::OnPeriodicReport, this);
}

void MainFrame::OnMainSplitterIdle(wxIdleEvent&) {
    m_mainSplitter->SetSashPosition(kMainSash, true);
    m_mainSplitter->Unbind(wxEVT_IDLE, &MainFrame::OnMainSplitterIdle, this);
}

void MainFrame::OnGoodsSplitterIdle(wxIdleEvent&) {
    m_goodsSplitter->SetSashPosition(kGoodsSash, true);
    m_goodsSplitter->Unbind(wxEVT_IDLE, &MainFrame::OnGoodsSplitterIdle, this);
}

void MainFrame::OnReportsSplitterIdle(wxIdleEvent&) {
    m_reportsSplitter->SetSashPosition(kReportsSash, true);
    m_reportsSplitter->Unbind(wxEVT_IDLE, &MainFrame::OnReportsSplitterIdle, this);
}
