#pragma once
// The print-preview frame of the reports: a wxPreviewFrame whose control bar carries every button
// (print, page moves, go-to page, zoom) and which can own the report's line list for as long as
// the preview lives.

#include <memory>

#include <wx/arrstr.h>
#include <wx/prntbase.h>

class myPreviewFrame : public wxPreviewFrame {
public:
    // As wxPreviewFrame: the frame (through its base) owns and deletes the preview, which owns
    // its printouts.
    myPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // Called by Initialize(): a control bar with all buttons, named "panel".
    void CreateControlBar() override;

    // Sets the zoom percentage on the control bar's zoom choice and on the preview.
    void SetZoom(int percent);

    wxPrintPreviewBase* GetPrintPreview() const { return m_printPreview; }

    // Keeps the report lines; the frame's share of them is released with the frame.
    void SetLines(std::shared_ptr<const wxArrayString> lines) { m_lines = std::move(lines); }
    const wxArrayString* GetLines() const { return m_lines.get(); }

private:
    std::shared_ptr<const wxArrayString> m_lines;
};
