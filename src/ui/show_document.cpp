// ShowDocument: the field grid, the document area and the close button's own sizer, top to bottom.
#include "ui/show_document.h"

#include "ui/form_helpers.h"

ShowDocument::ShowDocument(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    m_mainSizer = new wxBoxSizer(wxVERTICAL);

    // Each addField call adds a label and then a field, so with two columns every call fills one
    // row. Column 1 holds the fields, and it takes the extra width when the dialog widens.
    wxFlexGridSizer* fields = form::Grid(2);
    fields->AddGrowableCol(1);
    // The label and field pointers are taken by reference so that the members are set. fieldFlags
    // lets the date and kind fields stretch with wxEXPAND, while the medium and unique fields keep
    // their own width.
    const auto addField = [&](const char* label, wxStaticText*& labelCtrl, int fieldId, wxTextCtrl*& field,
                              int fieldFlags) {
        labelCtrl = form::Label(this, wxString::FromUTF8(label));
        fields->Add(labelCtrl, 0, wxALL, 5);
        field = new wxTextCtrl(this, fieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        fields->Add(field, 0, fieldFlags | wxALL, 1);
    };
    addField("Data dokumentu", m_dateLabel, kIdDocumentDate, m_dateField, wxEXPAND);
    addField("Numer nośnika", m_mediumLabel, kIdDocumentMedium, m_mediumField, 0);
    addField("Numer unikatowy", m_uniqueLabel, kIdDocumentUnique, m_uniqueField, 0);
    // The unique-number field does not expand, so this minimum width of 150 keeps it wide enough.
    // The -1 leaves its height at the default.
    m_uniqueField->SetMinSize(wxSize(150, -1));
    addField("Rodzaj dokumentu", m_kindLabel, kIdDocumentKind, m_kindField, wxEXPAND);
    m_mainSizer->Add(fields, 0, wxEXPAND, 5);

    m_documentSizer = new wxBoxSizer(wxVERTICAL);
    // With proportion 1 the document area takes all the extra height. The field grid and the close
    // row keep their best heights.
    m_mainSizer->Add(m_documentSizer, 1, wxEXPAND, 5);

    // The button sits in a sizer of its own so that it stays centred across the whole width, below
    // the document area.
    auto* closeBox = new wxBoxSizer(wxVERTICAL);
    m_closeButton = new wxButton(this, kIdDocumentClose, "Zamknij");
    closeBox->Add(m_closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_mainSizer->Add(closeBox, 0, wxEXPAND, 5);

    form::FinishDialog(this, m_mainSizer);
    ConnectHandlers(true);
}

ShowDocument::~ShowDocument() {
    ConnectHandlers(false);
}

void ShowDocument::ConnectHandlers(bool connect) {
    // The same list serves both directions: the constructor passes true and the destructor false.
    form::Link(connect, this, wxEVT_CLOSE_WINDOW, &ShowDocument::OnClose, this);
    form::Link(connect, this, wxEVT_INIT_DIALOG, &ShowDocument::OnInitDialog, this);
    form::Link(connect, m_closeButton, wxEVT_BUTTON, &ShowDocument::OnCloseButton, this);
}
