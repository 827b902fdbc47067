// SposobRaportu: between two spacers, the button row (a spacer before, between and after the buttons)
// and the check row (the check box between two spacers).
#include "ui/sposob_raportu.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

SposobRaportu::SposobRaportu(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);
    // A spacer comes before the button row here and another after the check row at the end, so the
    // two rows sit between them. Both rows take proportion 1 of the remaining height.
    form::AddStretch(box);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each call adds a spacer and then its button. With the last spacer after "Anuluj", the four
    // buttons get five spacers, one before, between and after them.
    const auto addButton = [&](int buttonId, const char* text) {
        form::AddStretch(buttons);
        auto* button = new wxButton(this, buttonId, wxString::FromUTF8(text));
        buttons->Add(button, 0, wxALL, 1);
        return button;
    };
    m_saveButton = addButton(kIdOutputSaveToFile, "Zapis do pliku");
    m_printButton = addButton(kIdOutputPrint, "Wydruk");
    m_previewButton = addButton(kIdOutputPreview, "Podgląd");
    // "Podgląd" is created disabled. Nothing in this class enables it.
    m_previewButton->Enable(false);
    m_cancelButton = addButton(kIdOutputCancel, "Anuluj");
    form::AddStretch(buttons);
    box->Add(buttons, 1, wxEXPAND, 5);

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    form::AddStretch(checkRow);
    // The check box has wxID_ANY and no handler, so nothing here reacts to it changing. Code that
    // needs it reads its state through m_noGraphics.
    m_noGraphics = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("Nie drukuj grafik i kodów kreskowych"),
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    checkRow->Add(m_noGraphics, 0, wxALL, 5);
    form::AddStretch(checkRow);
    box->Add(checkRow, 1, wxEXPAND, 5);
    form::AddStretch(box);

    form::FinishDialog(this, box);
    ConnectHandlers(true);
}

SposobRaportu::~SposobRaportu() {
    ConnectHandlers(false);
}

void SposobRaportu::ConnectHandlers(bool connect) {
    // Only the four buttons get handlers. Each handler is virtual and skips the event unless a
    // derived class overrides it.
    form::Link(connect, m_saveButton, wxEVT_BUTTON, &SposobRaportu::OnSaveToFile, this);
    form::Link(connect, m_printButton, wxEVT_BUTTON, &SposobRaportu::OnPrint, this);
    form::Link(connect, m_previewButton, wxEVT_BUTTON, &SposobRaportu::OnPreview, this);
    form::Link(connect, m_cancelButton, wxEVT_BUTTON, &SposobRaportu::OnCancel, this);
}
