// ZDVMainFrame: locating a document's medium and opening documents and daily reports of the two
// lists in the document view. The work is LocateMediumFolder's and OpenStoredDocument's.
#include <wx/listctrl.h>

#include "ui/locate_medium.h"
#include "ui/open_document.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_main_frame.h"

namespace {

// The first item of `list` with the keyboard focus; -1 when none has it, after telling the user
// "Wybierz pozycję na liście" when warn.
long FocusedItem(const wxListCtrl& list, bool warn, wxWindow* parent) {
    const long item = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (item == -1 && warn)
        GetUserDialogs().Message(wxString::FromUTF8("Wybierz pozycję na liście"), wxString::FromUTF8("Ostrzeżenie"),
                                 wxOK | wxICON_INFORMATION, parent);
    return item;
}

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

long ZDVMainFrame::GetSelectedDocumentRow() { return FocusedItem(*m_documentsList, true, this); }

long ZDVMainFrame::GetSelectedReportRow(bool showMessage) { return FocusedItem(*m_reportsList, showMessage, this); }

// The lists show their rows in row order, so an item's index is its row's index. An index beyond
// the rows (a list not refilled with them) opens nothing.
void ZDVMainFrame::OnDocumentsListItemActivated(wxListEvent& event) {
    if (!ListRowsCurrent([this] { FillDocumentsList(); })) return;
    if (const auto* row = RowAt(m_documentsState, event.GetIndex())) OpenDocument(*row, m_documentsState.uniqnum);
}

void ZDVMainFrame::OnShowDocument(wxCommandEvent&) {
    if (!ListRowsCurrent([this] { FillDocumentsList(); })) return;
    if (const auto* row = RowAt(m_documentsState, GetSelectedDocumentRow()))
        OpenDocument(*row, m_documentsState.uniqnum);
}

void ZDVMainFrame::OnReportsListItemActivated(wxListEvent&) {
    if (!ListRowsCurrent([this] { RefillReportsList(); })) return;
    if (const auto* row = RowAt(m_reportsState, GetSelectedReportRow(true))) OpenDocument(*row, m_reportsState.uniqnum);
}
