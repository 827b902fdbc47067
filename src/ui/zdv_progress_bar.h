#pragma once
// ZDVProgressBar: "Wykonywanie...", shown without a modal loop while long work runs. The caller
// pulses the gauge between its waits, may say how far the work has come, and reads AbortRequested; "Przerwij" is the only way to ask for
// an abort (the close button is disabled, and a close request from the window manager counts as
// "Przerwij"). Once set, the request stays set.

#include "ui/progress_bar.h"

class wxStaticText;

class ZDVProgressBar : public ProgressBar {
public:
    explicit ZDVProgressBar(wxWindow* parent);

    void Pulse() { m_gauge->Pulse(); }
    // What is done of what ("Dokument 12 345 z 367 556"), shown between the gauge and "Przerwij";
    // empty at first.
    void SetCountText(const wxString& text);
    bool AbortRequested() const { return m_abortRequested; }

protected:
    void OnAbort(wxCommandEvent& event) override;

private:
    void OnCloseRequest(wxCloseEvent& event);

    bool m_abortRequested = false;
    wxStaticText* m_count;
};
