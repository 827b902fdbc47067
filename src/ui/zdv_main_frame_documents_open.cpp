// ZDVMainFrame: locating a document's medium and opening documents and daily reports of the two
// lists in the document view. The work is LocateMediumFolder's and OpenStoredDocument's.
#include <wx/listctrl.h>

#include "ui/locate_medium.h"
#include "ui/open_document.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_main_frame.h"

namespace {

// The first item of `list` with the keyboard focus; -1 when none has it.
long FocusedItem(const wxListCtrl& list) { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); }

}  // namespace

bool ZDVMainFrame::LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) {
    if (!LocateMediumFolder(uniqnum, volumeid, m_mediaFolder, this)) return false;
    mediumFolder = m_mediaFolder;
    return true;
}

void ZDVMainFrame::OpenDocument(const ZDVStorageDocDesc& row, const wxString& uniqnum) {
    wxSize viewSize(m_documentViewWidth, m_documentViewHeight);
    OpenStoredDocument(this, row, uniqnum, m_typeNames.GetTypeName(row.doctype), m_mediaFolder, viewSize);
    m_documentViewWidth = viewSize.x;
    m_documentViewHeight = viewSize.y;
}

long ZDVMainFrame::GetSelectedDocumentRow() {
    const long item = FocusedItem(*m_documentsList);
    if (item == -1)
        GetUserDialogs().Message(wxString::FromUTF8("Wybierz pozycję na liście"), wxString::FromUTF8("Ostrzeżenie"),
                                 wxOK | wxICON_INFORMATION, this);
    return item;
}

long ZDVMainFrame::GetSelectedReportRow(bool showMessage) {
    const long item = FocusedItem(*m_reportsList);
    if (item == -1 && showMessage)
        GetUserDialogs().Message(wxString::FromUTF8("Wybierz pozycję na liście"), wxString::FromUTF8("Ostrzeżenie"),
                                 wxOK | wxICON_INFORMATION, this);
    return item;
}

// The lists show their rows in row order, so an item's index is its row's index. An index beyond
// the rows (a list not refilled with them) opens nothing.
void ZDVMainFrame::OnDocumentsListItemActivated(wxListEvent& event) {
    const long row = event.GetIndex();
    if (row < 0 || static_cast<size_t>(row) >= m_documentsState.rows.size()) return;
    OpenDocument(m_documentsState.rows[row], m_documentsState.uniqnum);
}

void ZDVMainFrame::OnShowDocument(wxCommandEvent&) {
    const long row = GetSelectedDocumentRow();
    if (row < 0 || static_cast<size_t>(row) >= m_documentsState.rows.size()) return;
    OpenDocument(m_documentsState.rows[row], m_documentsState.uniqnum);
}

void ZDVMainFrame::OnReportsListItemActivated(wxListEvent&) {
    const long row = GetSelectedReportRow(true);
    if (row < 0 || static_cast<size_t>(row) >= m_reportsState.rows.size()) return;
    OpenDocument(m_reportsState.rows[row], m_reportsState.uniqnum);
}
