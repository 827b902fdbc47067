#pragma once
// ShowDocument: the form class of the document preview: four read-only fields ("Data dokumentu",
// "Numer nośnika", "Numer unikatowy", "Rodzaj dokumentu"), an empty area sizer into which
// ZDVShowDocument puts the document view, and "Zamknij".

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum ShowDocumentId : int {
    kIdShowDocumentDialog = 1110,
    kIdDocumentDate = 1111,
    kIdDocumentMedium = 1112,
    kIdDocumentUnique = 1113,
    kIdDocumentKind = 1114,
    kIdDocumentClose = 1115,
};

class ShowDocument : public wxDialog {
public:
    ShowDocument(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style);
    ~ShowDocument() override;

protected:
    wxBoxSizer* m_mainSizer;
    wxStaticText* m_dateLabel;
    wxTextCtrl* m_dateField;
    wxStaticText* m_mediumLabel;
    wxTextCtrl* m_mediumField;
    wxStaticText* m_uniqueLabel;
    wxTextCtrl* m_uniqueField;
    wxStaticText* m_kindLabel;
    wxTextCtrl* m_kindField;
    wxBoxSizer* m_documentSizer;   // empty; the derived class adds the document view
    wxButton* m_closeButton;

    // Handlers; each default lets the event pass on.
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnCloseButton(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
