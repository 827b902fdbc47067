// DialogKonfiguracji: a one-column grid (label, then the field and "Wybierz") above the button row.
#include "ui/dialog_konfiguracji.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

DialogKonfiguracji::DialogKonfiguracji(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);

    wxFlexGridSizer* outer = form::Grid(1);
    outer->AddGrowableCol(0);
    m_pathLabel = form::Label(this, wxString::FromUTF8("Ścieżka domyślna nośników"));
    outer->Add(m_pathLabel, 0, wxALL, 5);
    wxFlexGridSizer* inner = form::Grid(2);
    inner->AddGrowableCol(0);
    m_pathField = new wxTextCtrl(this, kIdConfigPath, wxEmptyString);
    inner->Add(m_pathField, 0, wxEXPAND | wxALL, 2);
    m_chooseButton = new wxButton(this, kIdConfigChoose, "Wybierz");
    inner->Add(m_chooseButton, 0, wxALL, 2);
    outer->Add(inner, 1, wxEXPAND, 5);
    box->Add(outer, 1, wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_acceptButton = new wxButton(this, kIdConfigAccept, wxString::FromUTF8("Zatwierdź"));
    buttons->Add(m_acceptButton, 0, wxALL, 5);
    form::AddStretch(buttons);
    m_cancelButton = new wxButton(this, wxID_CANCEL, "Anuluj");
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    box->Add(buttons, 0, wxEXPAND, 5);

    form::FinishDialog(this, box);
    ConnectHandlers(true);
}

DialogKonfiguracji::~DialogKonfiguracji() {
    ConnectHandlers(false);
}

void DialogKonfiguracji::ConnectHandlers(bool connect) {
    form::Link(connect, this, wxEVT_INIT_DIALOG, &DialogKonfiguracji::OnInitDialog, this);
    form::Link(connect, m_chooseButton, wxEVT_BUTTON, &DialogKonfiguracji::OnChooseFolder, this);
    form::Link(connect, m_acceptButton, wxEVT_BUTTON, &DialogKonfiguracji::OnAccept, this);
    form::Link(connect, m_cancelButton, wxEVT_BUTTON, &DialogKonfiguracji::OnCancel, this);
}
