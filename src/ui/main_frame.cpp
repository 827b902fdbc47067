// MainFrame: builds the main window's controls depth first (each panel gets its sizer, is laid out and
// fitted), splits the splitters once both panes exist and connects the handlers in one table that also
// disconnects them when the window goes.
#include "ui/main_frame.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/wrapsizer.h>

#include "ui/form_helpers.h"

namespace {

using form::AddStretch;
using form::AttachSizer;
using form::Grid;
using form::Label;
using form::Link;

constexpr int kMainSash = 202;
constexpr int kGoodsSash = 200;
constexpr int kReportsSash = 0;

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

// The strip of a page that holds its filter or search controls: it scrolls sideways when the page is
// narrower than the controls, so that they stay whole and usable down to the window's minimum size.
wxScrolledWindow* SidewaysScrolledArea(wxWindow* page) {
    auto* area = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxTAB_TRAVERSAL);
    area->SetScrollRate(5, 0);
    return area;
}

// Gives the area a sizer holding `content` (with `flags` and the forms' border 5). The area asks for
// the content's height and room for its scroll bar, but for no width: the page may be narrower.
void AttachScrolledSizer(wxScrolledWindow* area, wxSizer* content, int flags) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(content, 0, flags, 5);
    area->SetSizer(box);
    area->SetMinSize(wxSize(1, box->GetMinSize().y + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, area)));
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
    m_goodsPage = new wxPanel(m_mainNotebook, kIdGoodsPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxFlexGridSizer* pageSizer = Grid(1);
    pageSizer->AddGrowableCol(0);
    pageSizer->AddGrowableRow(3);

    wxScrolledWindow* searchArea = SidewaysScrolledArea(m_goodsPage);
    wxFlexGridSizer* search = Grid(2);
    search->AddGrowableCol(1);
    const wxString searchKinds[] = {wxString::FromUTF8("Sprzedaż w stawce VAT"), "Stawki VAT dla towaru"};
    m_goodsSearchKind = new wxRadioBox(searchArea, kIdGoodsSearchKind, "Rodzaj wyszukiwania", wxDefaultPosition,
                                       wxDefaultSize, 2, searchKinds, 1, wxRA_SPECIFY_COLS);
    m_goodsSearchKind->SetSelection(0);
    search->Add(m_goodsSearchKind, 0, wxALL, 2);

    wxFlexGridSizer* criteria = Grid(1);
    // The hint spans label and field, and the two dates stand one under the other: side by side the
    // block is wider than the page at the designed window size on GTK.
    wxFlexGridSizer* rateAndName = Grid(3);
    rateAndName->AddGrowableCol(2);
    rateAndName->Add(Label(searchArea, "Stawka VAT"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString rateLetters;
    for (const wchar_t* letter : kRateLetters) rateLetters.Add(letter);
    m_goodsRate = new wxChoice(searchArea, kIdGoodsRate, wxDefaultPosition, wxDefaultSize, rateLetters);
    m_goodsRate->SetSelection(0);
    rateAndName->Add(m_goodsRate, 0, wxALL, 5);
    auto* filterBox = new wxBoxSizer(wxVERTICAL);
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(Label(searchArea, "Filtr towaru"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_goodsFilter = new wxTextCtrl(searchArea, kIdGoodsFilter, wxEmptyString);
    filterRow->Add(m_goodsFilter, 1, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    filterBox->Add(filterRow, 0, wxEXPAND, 0);
    wxStaticText* hint = Label(searchArea, wxString::FromUTF8("Znak % zast. ciąg znaków, '_' zast. 1 znak"));
    hint->SetFont(wxFont(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    filterBox->Add(hint, 0, wxALL, 1);
    rateAndName->Add(filterBox, 1, wxEXPAND, 5);
    criteria->Add(rateAndName, 1, wxEXPAND, 5);

    wxFlexGridSizer* dates = Grid(2);
    dates->Add(Label(searchArea, wxString::FromUTF8("Data początkowa")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_goodsFirstDate = DatePicker(searchArea, kIdGoodsFirstDate);
    dates->Add(m_goodsFirstDate, 0, wxALL, 5);
    dates->Add(Label(searchArea, wxString::FromUTF8("Data końcowa")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_goodsLastDate = DatePicker(searchArea, kIdGoodsLastDate);
    dates->Add(m_goodsLastDate, 0, wxALL, 5);
    criteria->Add(dates, 1, wxEXPAND, 5);
    search->Add(criteria, 1, wxEXPAND | wxALL, 5);

    AddStretch(search);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    m_goodsUseDates = new wxCheckBox(searchArea, kIdGoodsUseDates, wxString::FromUTF8("Użyj zakresu dat"));
    checks->Add(m_goodsUseDates, 0, wxALL, 1);
    m_goodsWithCancelled =
        new wxCheckBox(searchArea, kIdGoodsWithCancelled, wxString::FromUTF8("Uwzględnij dokumenty anulowane"));
    checks->Add(m_goodsWithCancelled, 0, wxALL, 1);
    search->Add(checks, 1, wxEXPAND, 5);
    AttachScrolledSizer(searchArea, search, wxEXPAND | wxALL);
    pageSizer->Add(searchArea, 1, wxEXPAND, 0);

    pageSizer->Add(new wxStaticLine(m_goodsPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxALL, 2);
    pageSizer->Add(Heading(m_goodsPage, wxString::FromUTF8("Zestawienie towarów w stawkach"), wxColour(255, 255, 159)),
                   0, wxEXPAND | wxALL, 1);

    m_goodsSplitter = new wxSplitterWindow(m_goodsPage, kIdGoodsSplitter, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH);
    m_goodsSplitter->Bind(wxEVT_IDLE, &MainFrame::OnGoodsSplitterIdle, this);
    m_goodsSplitter->SetMinimumPaneSize(100);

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
    pageSizer->Add(m_goodsSplitter, 1, wxEXPAND | wxALL, 5);

    AttachSizer(m_goodsPage, pageSizer);
    return m_goodsPage;
}

wxPanel* MainFrame::BuildDocumentsPage() {
    m_documentsPage = new wxPanel(m_mainNotebook, kIdDocumentsPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxFlexGridSizer* pageSizer = Grid(1);
    pageSizer->AddGrowableCol(0);
    pageSizer->AddGrowableRow(2);

    wxScrolledWindow* filterArea = SidewaysScrolledArea(m_documentsPage);
    wxFlexGridSizer* filter = Grid(6);
    filter->Add(Label(filterArea, "Rodzaj"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_documentsKind = new wxChoice(filterArea, kIdDocumentsKind);
    filter->Add(m_documentsKind, 0, wxALL, 5);
    filter->Add(Label(filterArea, wxString::FromUTF8("Nośnik")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_documentsVolume = new wxChoice(filterArea, kIdDocumentsVolume);
    filter->Add(m_documentsVolume, 0, wxALL, 5);
    AddStretch(filter);
    m_documentsFilterButton = new wxButton(filterArea, kIdDocumentsFilter, "Filtruj");
    filter->Add(m_documentsFilterButton, 0, wxALL, 5);
    filter->Add(Label(filterArea, "Data od:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_documentsFirstDate = DatePicker(filterArea, kIdDocumentsFirstDate);
    filter->Add(m_documentsFirstDate, 0, wxALL, 5);
    filter->Add(Label(filterArea, "Data do:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_documentsLastDate = DatePicker(filterArea, kIdDocumentsLastDate);
    filter->Add(m_documentsLastDate, 0, wxALL, 5);
    AddStretch(filter);
    m_documentsUseDates = new wxCheckBox(filterArea, kIdDocumentsUseDates, wxString::FromUTF8("Uwzględnij daty"));
    filter->Add(m_documentsUseDates, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AttachScrolledSizer(filterArea, filter, wxALIGN_CENTER_HORIZONTAL | wxALL);
    pageSizer->Add(filterArea, 1, wxEXPAND, 0);

    pageSizer->Add(new wxStaticLine(m_documentsPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxEXPAND | wxALL, 2);
    m_documentsList = new VirtualListCtrl(m_documentsPage, kIdDocumentsList, kListStyle);
    pageSizer->Add(m_documentsList, 0, wxEXPAND, 0);

    m_showDocumentButton = new wxButton(m_documentsPage, kIdShowDocument, wxString::FromUTF8("Pokaż dokument"));
    m_documentsReportButton = new wxButton(m_documentsPage, kIdDocumentsReport, "Raportuj");
    pageSizer->Add(ButtonRow(m_showDocumentButton, m_documentsReportButton), 1, wxEXPAND, 5);

    AttachSizer(m_documentsPage, pageSizer);
    return m_documentsPage;
}

wxPanel* MainFrame::BuildReportsPage() {
    m_reportsPage = new wxPanel(m_mainNotebook, kIdReportsPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxFlexGridSizer* pageSizer = Grid(1);
    pageSizer->AddGrowableCol(0);
    pageSizer->AddGrowableRow(1);

    wxScrolledWindow* filterArea = SidewaysScrolledArea(m_reportsPage);
    wxFlexGridSizer* filter = Grid(1);
    filter->AddGrowableRow(0);
    filter->AddGrowableRow(1);
    filter->AddGrowableRow(2);

    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(Label(filterArea, "Rodzaj"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_reportsKind = new wxChoice(filterArea, kIdReportsKind);
    kindRow->Add(m_reportsKind, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString rangeKinds[] = {wxString::FromUTF8("Bez dat/numerów"), wxString::FromUTF8("Według dat"),
                                   wxString::FromUTF8("Według numerów")};
    m_reportsRangeKind = new wxRadioBox(filterArea, kIdReportsRangeKind, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, 3, rangeKinds, 3, wxRA_SPECIFY_COLS);
    m_reportsRangeKind->SetSelection(0);
    filter->Add(kindRow, 0, wxEXPAND, 5);
    // On a row of its own: beside the kind, once its choice holds the subtype names, the three
    // options are wider than the page at the designed window size.
    filter->Add(m_reportsRangeKind, 0, wxLEFT | wxRIGHT, 5);

    // Dates over numbers: in one row the range is wider than the page at the designed window size on GTK.
    wxFlexGridSizer* rangeRow = Grid(4);
    rangeRow->Add(Label(filterArea, "Od daty"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_reportsFirstDate = DatePicker(filterArea, kIdReportsFirstDate);
    rangeRow->Add(m_reportsFirstDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rangeRow->Add(Label(filterArea, "Do daty"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_reportsLastDate = DatePicker(filterArea, kIdReportsLastDate);
    rangeRow->Add(m_reportsLastDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const struct {
        const char* label;
        int id;
        wxSpinCtrl** spin;
    } numberFields[] = {{"Od numeru", kIdReportsFirstNumber, &m_reportsFirstNumber},
                        {"Do numeru", kIdReportsLastNumber, &m_reportsLastNumber}};
    for (const auto& field : numberFields) {
        rangeRow->Add(Label(filterArea, field.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* spin = new wxSpinCtrl(filterArea, field.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 1, 20000000, 1);
        // Narrower than the toolkit wants it, a GTK spin control loses its buttons.
        spin->SetMinSize(wxSize(std::max(90, spin->GetBestSize().GetWidth()), -1));
        rangeRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *field.spin = spin;
    }
    filter->Add(rangeRow, 1, wxEXPAND, 5);

    auto* volumeRow = new wxBoxSizer(wxHORIZONTAL);
    volumeRow->Add(Label(filterArea, wxString::FromUTF8("Nośnik")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_reportsVolume = new wxChoice(filterArea, kIdReportsVolume);
    volumeRow->Add(m_reportsVolume, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_reportsFilterButton = new wxButton(filterArea, kIdReportsFilter, "Filtruj");
    volumeRow->Add(m_reportsFilterButton, 0, wxALL, 5);
    filter->Add(volumeRow, 1, wxEXPAND, 5);
    AttachScrolledSizer(filterArea, filter, wxEXPAND | wxALL);
    pageSizer->Add(filterArea, 1, wxEXPAND, 0);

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
