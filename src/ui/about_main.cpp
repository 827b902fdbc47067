// AboutMain: creates the about box's controls in one vertical box sizer.
#include "ui/about_main.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "ui/form_helpers.h"

AboutMain::AboutMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);

    auto* logoRow = new wxBoxSizer(wxHORIZONTAL);
    form::AddStretch(logoRow);
    m_logo = new wxStaticBitmap(this, kIdAboutLogo, wxNullBitmap);
    logoRow->Add(m_logo, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    form::AddStretch(logoRow);
    box->Add(logoRow, 0, wxEXPAND, 2);

    m_caption = form::Label(this, "VARNEX ARCHIWUM", wxALIGN_CENTRE);
    m_caption->SetFont(wxFont(14, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    box->Add(m_caption, 0, wxEXPAND | wxALL, 1);
    m_description = form::Label(this, "MyLabel", wxALIGN_CENTRE);
    box->Add(m_description, 0, wxEXPAND | wxALL, 1);
    m_separator = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    box->Add(m_separator, 0, wxEXPAND | wxALL, 1);

    m_information = new wxTextCtrl(this, kIdAboutInformation, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE);
    m_information->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_information->SetMinSize(wxSize(-1, 100));
    box->Add(m_information, 1, wxEXPAND | wxALL, 1);
    form::AddStretch(box);

    m_closeButton = new wxButton(this, kIdAboutClose, "Zamknij");
    box->Add(m_closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);

    form::FinishDialog(this, box);
    ConnectHandlers(true);
}

AboutMain::~AboutMain() {
    ConnectHandlers(false);
}

void AboutMain::ConnectHandlers(bool connect) {
    form::Link(connect, this, wxEVT_INIT_DIALOG, &AboutMain::OnInitDialog, this);
    form::Link(connect, m_closeButton, wxEVT_BUTTON, &AboutMain::OnCloseButton, this);
}
