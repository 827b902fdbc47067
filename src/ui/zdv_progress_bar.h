#pragma once
// ZDVProgressBar: "Wykonywanie...", shown without a modal loop while a medium is added. The caller
// pulses the gauge between its waits and reads AbortRequested; "Przerwij" is the only way to ask for
// an abort (the close button is disabled, and a close request from the window manager counts as
// "Przerwij"). Once set, the request stays set.

#include "ui/progress_bar.h"

class ZDVProgressBar : public ProgressBar {
public:
    explicit ZDVProgressBar(wxWindow* parent);

    void Pulse() { m_gauge->Pulse(); }
    bool AbortRequested() const { return m_abortRequested; }

protected:
    void OnAbort(wxCommandEvent& event) override;

private:
    void OnCloseRequest(wxCloseEvent& event);

    bool m_abortRequested = false;
};
