// ZDVPreviewReport: the line search walks the caller's array one line at a time, wrapping at either
// end only after the user agrees; it stops when it comes back to where it started.
#include "ui/zdv_preview_report.h"

#include <wx/intl.h>

#include "ui/dialog_results.h"
#include "ui/user_dialogs.h"

ZDVPreviewReport::ZDVPreviewReport(wxWindow* parent)
    : PreviewReport(parent, kIdPreviewReport, wxGetTranslation(wxString::FromUTF8("Podgląd raportu")),
                    wxDefaultPosition, wxSize(636, 655), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetSize(wxSize(660, 600));
}

void ZDVPreviewReport::SetReportLines(const wxArrayString* lines) {
    m_reportLines = lines;
    m_reportList->SetLines(lines);
}

void ZDVPreviewReport::DeselectAll() {
    long item = m_reportList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    while (item != -1) {
        m_reportList->SetItemState(item, 0, ~wxLIST_STATE_DROPHILITED);
        item = m_reportList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
}

void ZDVPreviewReport::SelectLine(long line) {
    DeselectAll();
    m_currentLine = static_cast<int32_t>(line);
    m_reportList->EnsureVisible(line);
    m_reportList->SetItemState(line, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void ZDVPreviewReport::OnFind(wxCommandEvent&) {
    const wxString wanted = m_searchField->GetValue().Upper();
    if (wanted.empty() || m_reportLines == nullptr || m_reportLines->IsEmpty()) return;
    const long count = static_cast<long>(m_reportLines->GetCount());
    // Lines attached after a search may be fewer than before.
    if (m_currentLine >= count) m_currentLine = kNoLine;
    const bool downwards = m_direction->GetSelection() == 0;

    // With no current line yet the search starts before line 0 (downwards) or at the last line
    // (upwards), so every line, line 0 included, is examined once before it ends.
    const long start = m_currentLine;
    const long first = downwards ? (start + 1) % count : (start <= 0 ? count - 1 : start - 1);
    long candidate = first;
    for (;;) {
        if ((*m_reportLines)[candidate].Upper().Contains(wanted)) {
            SelectLine(candidate);
            return;
        }
        if (downwards && candidate == count - 1) {
            if (!AskYesNo(wxString::FromUTF8("Osiągnięto koniec raportu, Czy rozpocząć wyszukiwanie od początku?"),
                          this)) {
                m_currentLine = static_cast<int32_t>(count - 1);
                return;
            }
            candidate = 0;
        } else if (!downwards && candidate == 0) {
            if (!AskYesNo(wxString::FromUTF8("Osiągnięto początek raportu, Czy rozpocząć wyszukiwanie od końca?"),
                          this)) {
                m_currentLine = 0;
                return;
            }
            candidate = count - 1;
        } else {
            candidate += downwards ? 1 : -1;
        }
        if (candidate == start || (start == kNoLine && candidate == first)) {
            GetUserDialogs().Message(wxString::FromUTF8("Nie znaleziono więcej wystąpień tekstu"), "Informacja",
                                     wxOK | wxICON_INFORMATION, this);
            return;
        }
    }
}

void ZDVPreviewReport::OnCloseButton(wxCommandEvent&) {
    EndModal(kDialogAccept);
}
