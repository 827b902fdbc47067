// PreviewReport: a one-row grid of the list (growing) and the search column, whose last row grows so
// that "Zamknij" sits at the bottom.
#include "ui/preview_report.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

PreviewReport::PreviewReport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    // The grid has two columns, the list and then the search column; growable column 0 and row 0
    // give the list all extra width and height.
    wxFlexGridSizer* outer = form::Grid(2);
    outer->AddGrowableCol(0);
    outer->AddGrowableRow(0);

    m_reportList = new ROPreviewCtrl(this, kIdPreviewReportList, wxDefaultPosition, wxDefaultSize,
                                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER, wxDefaultValidator, "listCtrl");
    m_reportList->SetFont(
        wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // A flex grid ignores proportion, so wxEXPAND alone makes the list fill its growable cell.
    outer->Add(m_reportList, 0, wxEXPAND | wxALL, 1);

    auto* searchColumn = new wxBoxSizer(wxVERTICAL);
    m_searchLabel = form::Label(this, "Szukaj");
    searchColumn->Add(m_searchLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    wxFlexGridSizer* search = form::Grid(1);
    // Rows are field, direction, find and close; only row 3 grows, so with wxALIGN_BOTTOM
    // "Zamknij" sits at the foot of the column.
    search->AddGrowableRow(3);
    m_searchField = new wxTextCtrl(this, kIdPreviewReportSearch, wxEmptyString);
    search->Add(m_searchField, 0, wxALL, 1);
    const wxString directions[] = {wxString::FromUTF8("W dół"), wxString::FromUTF8("W górę")};
    m_direction = new wxRadioBox(this, kIdPreviewReportDirection, "Kierunek", wxDefaultPosition, wxDefaultSize, 2,
                                 directions, 1, wxRA_SPECIFY_COLS);
    // Index 0 is "W dół", so searching starts downward until the user switches.
    m_direction->SetSelection(0);
    search->Add(m_direction, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_findButton = new wxButton(this, kIdPreviewReportFind, wxString::FromUTF8("Znajdź"));
    search->Add(m_findButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_closeButton = new wxButton(this, kIdPreviewReportClose, "Zamknij");
    search->Add(m_closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM, 5);
    // Proportion 1 lets the search grid take the height left under the label, which gives row 3
    // room to grow.
    searchColumn->Add(search, 1, wxEXPAND, 5);
    outer->Add(searchColumn, 1, wxEXPAND, 5);

    form::FinishDialog(this, outer, false);
    ConnectHandlers(true);
}

PreviewReport::~PreviewReport() {
    // Unlinks both buttons in the same order the constructor linked them.
    ConnectHandlers(false);
}

void PreviewReport::ConnectHandlers(bool connect) {
    form::Link(connect, m_findButton, wxEVT_BUTTON, &PreviewReport::OnFind, this);
    // "Zamknij" carries its own id rather than wxID_CANCEL, so closing through it is left to
    // OnCloseButton, whose default only skips the event.
    form::Link(connect, m_closeButton, wxEVT_BUTTON, &PreviewReport::OnCloseButton, this);
}
