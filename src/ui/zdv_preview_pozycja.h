#pragma once
// ZDVPreviewPozycja: "Pozycja", the text of one sale line. "Zamknij" (wxID_CANCEL) closes it.

#include "ui/preview_pozycja.h"

class ZDVPreviewPozycja : public PreviewPozycja {
public:
    explicit ZDVPreviewPozycja(wxWindow* parent);

    // Puts the text into the field and shows the dialog modally; returns when it is closed.
    void ShowText(const wxString& text);
};
