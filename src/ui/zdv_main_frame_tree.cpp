// ZDVMainFrame: the media tree (cash registers with their media, built from the register), the
// medium information fields above it, the "Nośnik" choices of the "Dokumenty" and "Raporty" pages,
// and the tree and page handlers. A tree holds a few cash registers with tens of media each.
#include "ui/zdv_main_frame.h"

#include <algorithm>
#include <vector>

#include "ui/user_dialogs.h"
#include "utils/medium_identity.h"

namespace {

constexpr int kCashregImage = 0;

// "Nr 3 (1-120,2014-01-02-2014-05-30)"; an unknown date gives an empty text.
wxString MediumLabel(const ZDVStorageVolDesc& volume) {
    return wxString::Format("Nr %d ", volume.volumeid) + wxString::Format("(%d-%d,", volume.numfrom, volume.numto) +
           RegisterDateText(volume.datefrom) + "-" + RegisterDateText(volume.dateto) + ")";
}

// Closed media show a book, open ones a folder, each as not loaded, loaded or partial; a state
// outside those (a damaged register) shows no image.
int MediumImage(const ZDVStorageVolDesc& volume) {
    if (volume.iscached < CacheNotLoaded || volume.iscached > CachePartial) return -1;
    switch (volume.isclosed) {
        case VolumeOpen:
            return volume.iscached + 4;
        case VolumeClosed:
        case VolumeClosedEmergency:
            return volume.iscached + 1;
        default:
            return -1;
    }
}

bool IsEmptyDescriptor(const ZDVStorageVolDesc& volume) {
    return volume.notcashreg == 1 && volume.volumeid == -1;
}

}  // namespace

void ZDVMainFrame::FillVolumeTree() {
    wxArrayString uniqnums;
    if (const int result = ZDVStorage::EnumCashregs(uniqnums); result != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Błąd pamięci cache - kod: %d"), result), this);
        return;
    }
    m_volumeTree->DeleteAllItems();
    m_volumeTree->Refresh();
    const wxTreeItemId root = m_volumeTree->AddRoot(wxString::FromUTF8("Nośniki"));
    // The generic tree selects a new root; a refill leaves nothing selected, so that the information
    // of a medium just deleted does not stay in the panel.
    m_volumeTree->Unselect();
    for (const wxString& uniqnum : uniqnums) {
        std::vector<ZDVStorageVolDesc> volumes;
        if (const int result = ZDVStorage::EnumVolumes(uniqnum, volumes, -1); result != ResultOk) {
            ShowError(wxString::Format(wxString::FromUTF8("Błąd pamięci cache - kod: %d"), result), this);
            UpdateVolumeInfo();
            return;
        }
        if (volumes.empty()) continue;
        auto* cashreg = new ZDVStorageVolDesc;
        cashreg->notcashreg = 0;
        cashreg->uniqnum = uniqnum;
        const wxTreeItemId cashregNode = m_volumeTree->AppendItem(
            root, FormatUniqueNumber(uniqnum, volumes.front().flags), kCashregImage, kCashregImage, cashreg);
        for (const ZDVStorageVolDesc& volume : volumes) {
            const int image = MediumImage(volume);
            m_volumeTree->AppendItem(cashregNode, MediumLabel(volume), image, image, new ZDVStorageVolDesc(volume));
        }
    }
    UpdateVolumeInfo();
}

ZDVStorageVolDesc ZDVMainFrame::GetSelectedVolume() const {
    const wxTreeItemId item = m_volumeTree->GetSelection();
    if (!item.IsOk()) return ZDVStorageVolDesc();
    const auto* volume = dynamic_cast<const ZDVStorageVolDesc*>(m_volumeTree->GetItemData(item));
    return volume != nullptr ? *volume : ZDVStorageVolDesc();
}

bool ZDVMainFrame::IsCashregSelected() const {
    const ZDVStorageVolDesc selected = GetSelectedVolume();
    return selected.volumeid != -1 || selected.notcashreg == 0;
}

void ZDVMainFrame::UpdateVolumeInfo() {
    wxTextCtrl* const fields[] = {m_infoVolume, m_infoReportRange, m_infoDateRange, m_infoVolumeState,
                                  m_infoCacheState};
    const wxTreeItemId item = m_volumeTree->GetSelection();
    if (item.IsOk() && m_volumeTree->GetItemData(item) == nullptr) return;  // the hidden root
    const ZDVStorageVolDesc volume = GetSelectedVolume();
    if (!item.IsOk() || volume.notcashreg == 0) {
        for (wxTextCtrl* field : fields) field->ChangeValue(wxString());
        return;
    }
    m_infoVolume->ChangeValue(wxString::Format("Nr %d", volume.volumeid));
    m_infoReportRange->ChangeValue(wxString::Format("%d-%d", volume.numfrom, volume.numto));
    m_infoDateRange->ChangeValue(RegisterDateText(volume.datefrom) + " - " + RegisterDateText(volume.dateto));
    m_infoVolumeState->ChangeValue(VolumeStateText(volume.isclosed, false));
    m_infoCacheState->ChangeValue(CacheStateText(volume.iscached, false));
}

void ZDVMainFrame::FillVolumeChoice() {
    wxWindow* const page = m_mainNotebook->GetCurrentPage();
    wxChoice* choice = nullptr;
    if (page == m_reportsPage) {
        choice = m_reportsVolume;
    } else if (page == m_documentsPage) {
        choice = m_documentsVolume;
    } else {
        return;
    }
    choice->Clear();
    choice->Append("<Dowolny>");
    choice->SetSelection(0);
    const ZDVStorageVolDesc selected = GetSelectedVolume();
    if (IsEmptyDescriptor(selected)) return;
    std::vector<ZDVStorageVolDesc> volumes;
    if (const int result = ZDVStorage::EnumVolumes(selected.uniqnum, volumes, -1); result != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Nie można pobrać listy nośników - kod: %d"), result), this);
        return;
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const ZDVStorageVolDesc& a, const ZDVStorageVolDesc& b) { return a.volumeid < b.volumeid; });
    for (const ZDVStorageVolDesc& volume : volumes) choice->Append(wxString::Format("%d", volume.volumeid));
}

void ZDVMainFrame::OnTreeSelChanged(wxTreeEvent&) {
    UpdateVolumeInfo();
    FillVolumeChoice();
}

void ZDVMainFrame::OnNotebookPageChanged(wxAuiNotebookEvent&) {
    FillVolumeChoice();
}

void ZDVMainFrame::OnTreeItemActivated(wxTreeEvent&) {
    m_mainNotebook->SetSelection(m_mainNotebook->GetPageIndex(m_documentsPage));
    const int medium = m_documentsVolume->FindString(wxString::Format("%d", GetSelectedVolume().volumeid), false);
    if (medium != wxNOT_FOUND) m_documentsVolume->SetSelection(medium);
    m_documentsUseDates->SetValue(false);
    UpdateDocumentsDateControls();
    if (m_documentsKind->GetCount() > 0) m_documentsKind->SetSelection(0);
    FillDocumentsList();
    FillReportsList();
}
