#pragma once
// ZDVSposobRaportu: "Parametry raportu", how a report is output. Ends with kDialogSaveToFile,
// kDialogPrint, kDialogPreview (only when the caller allowed a preview) or kDialogAccept ("Anuluj").

#include "ui/sposob_raportu.h"

class ZDVSposobRaportu : public SposobRaportu {
public:
    ZDVSposobRaportu(wxWindow* parent, bool previewAllowed);

    // True when "Nie drukuj grafik i kodów kreskowych" is clear.
    bool GetPrintGraphics() const;

protected:
    void OnSaveToFile(wxCommandEvent& event) override;
    void OnPrint(wxCommandEvent& event) override;
    void OnPreview(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
};
