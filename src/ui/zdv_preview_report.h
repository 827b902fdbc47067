#pragma once
// ZDVPreviewReport: "Podgląd raportu", a text report in a virtual list with a find function. The
// caller attaches its line array with SetReportLines (the array is not owned and must outlive the
// dialog), shows the dialog modally, destroys it and frees the array. The wrap questions and the
// "not found" message go through GetUserDialogs().

#include <cstdint>

#include <wx/arrstr.h>

#include "ui/preview_report.h"

class ZDVPreviewReport : public PreviewReport {
public:
    explicit ZDVPreviewReport(wxWindow* parent);

    // Shows `lines` (null: none) in the list, one row per line.
    void SetReportLines(const wxArrayString* lines);
    // Clears every selected row (selection and focus; a drop highlight stays).
    void DeselectAll();

protected:
    // Finds the search text, ignoring case, from the line after (or before) the last match in the
    // chosen direction, from line 0 (or the last line) before the first match; at the end (or start)
    // of the report asks whether to go on from the other end.
    void OnFind(wxCommandEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;

private:
    void SelectLine(long line);

    static constexpr int32_t kNoLine = -1;
    const wxArrayString* m_reportLines = nullptr;
    int32_t m_currentLine = kNoLine;  // line of the last match, or where the last search stopped; kNoLine before
};
