#pragma once
// PreviewReport: the form class of "Podgląd raportu": the report lines in a virtual list on the left;
// on the right "Szukaj" with its field, the direction ("W dół", "W górę"), "Znajdź" and, at the
// bottom, "Zamknij". Unlike the other forms it is not centred.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "reports/preview_ctrl.h"

enum PreviewReportId : int {
    kIdPreviewReport = 1125,
    kIdPreviewReportList = 1126,
    kIdPreviewReportSearch = 1127,
    kIdPreviewReportDirection = 1128,
    kIdPreviewReportFind = 1129,
    kIdPreviewReportClose = 1130,
};

class PreviewReport : public wxDialog {
public:
    PreviewReport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                  long style);
    ~PreviewReport() override;

protected:
    ROPreviewCtrl* m_reportList;
    wxStaticText* m_searchLabel;
    wxTextCtrl* m_searchField;
    wxRadioBox* m_direction;   // 0 "W dół", 1 "W górę"
    wxButton* m_findButton;
    wxButton* m_closeButton;

    // Handlers; each default lets the event pass on.
    virtual void OnFind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloseButton(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
