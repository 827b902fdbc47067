// NosnikDialog: the message label over a row of three buttons spread by spacers.
#include "ui/nosnik_dialog.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

NosnikDialog::NosnikDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style) {
    // The base is default-constructed, so Create must build the native window first; every child
    // below needs it as parent.
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);
    // The label gets the sizer's spare height (proportion 1), which keeps the button row at the
    // bottom of the dialog.
    m_message = form::Label(this, "MyLabel");
    box->Add(m_message, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_changePathButton = new wxButton(this, kIdNosnikChangePath, wxString::FromUTF8("Zmień ścieżkę"));
    buttons->Add(m_changePathButton, 0, wxALL, 5);
    // The spacers between the buttons spread the three of them across the whole width of the row.
    form::AddStretch(buttons);
    m_retryButton = new wxButton(this, kIdNosnikRetry, wxString::FromUTF8("Ponów próbę"));
    buttons->Add(m_retryButton, 0, wxALL, 5);
    form::AddStretch(buttons);
    m_cancelButton = new wxButton(this, kIdNosnikCancel, "Anuluj");
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    box->Add(buttons, 0, wxEXPAND, 5);

    form::FinishDialog(this, box);
    // Linking has to follow the creation of every button, because the table hands each button
    // pointer to form::Link.
    ConnectHandlers(true);
}

NosnikDialog::~NosnikDialog() {
    // Passing false walks the same table that the constructor linked, so every handler is unlinked
    // again.
    ConnectHandlers(false);
}

void NosnikDialog::ConnectHandlers(bool connect) {
    // Init-dialog is bound on the dialog itself and each click on its own button, all routed to
    // this object's virtual handlers.
    form::Link(connect, this, wxEVT_INIT_DIALOG, &NosnikDialog::OnInitDialog, this);
    form::Link(connect, m_changePathButton, wxEVT_BUTTON, &NosnikDialog::OnChangePath, this);
    form::Link(connect, m_retryButton, wxEVT_BUTTON, &NosnikDialog::OnRetry, this);
    form::Link(connect, m_cancelButton, wxEVT_BUTTON, &NosnikDialog::OnCancel, this);
}
