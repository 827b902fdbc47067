// ZDVMainFrame: the media tree (cash registers with their media, built from the register), the
// medium information fields above it, the "Nośnik" choices of the "Dokumenty" and "Raporty" pages,
// and the tree and page handlers. A tree holds a few cash registers with tens of media each.
#include "ui/zdv_main_frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include <wx/settings.h>

#include "ui/toolkit_allocation.h"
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

// The texts of the medium information fields ("Nośnik", "Zakres raportów", "Zakres dat", "Status
// nośnika", "Status w bazie") for a medium.
std::array<wxString, 5> VolumeInfoTexts(const ZDVStorageVolDesc& volume) {
    return {wxString::Format("Nr %d", volume.volumeid), wxString::Format("%d-%d", volume.numfrom, volume.numto),
            RegisterDateText(volume.datefrom) + " - " + RegisterDateText(volume.dateto),
            VolumeStateText(volume.isclosed, false), CacheStateText(volume.iscached, false)};
}

// What the tree shows of a medium (its folder aside, which locating a medium changes).
wxString TreeKey(const ZDVStorageVolDesc& volume) {
    return volume.uniqnum + wxString::Format("|%d|%d|%d|%d|%d|%d|", volume.volumeid, volume.numfrom, volume.numto,
                                             volume.isclosed, volume.iscached, volume.flags) +
           RegisterDateText(volume.datefrom) + "|" + RegisterDateText(volume.dateto) + "\n";
}

// TreeKey of every registered medium; empty when the register cannot be read.
wxString RegisterTreeKey() {
    wxArrayString uniqnums;
    if (ZDVStorage::EnumCashregs(uniqnums) != ResultOk) return wxString();
    wxString key;
    for (const wxString& uniqnum : uniqnums) {
        std::vector<ZDVStorageVolDesc> volumes;
        if (ZDVStorage::EnumVolumes(uniqnum, volumes, -1) != ResultOk) return wxString();
        for (const ZDVStorageVolDesc& volume : volumes) key += TreeKey(volume);
    }
    return key;
}

bool IsEmptyDescriptor(const ZDVStorageVolDesc& volume) {
    return volume.notcashreg == 1 && volume.volumeid == -1;
}

}  // namespace

void ZDVMainFrame::FillVolumeTree() {
    // Read before the tree: a change committed meanwhile is seen at the next look.
    m_registerCounter = ZDVStorage::RegisterChangeCounter();
    m_treeKey.clear();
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
            m_treeKey += TreeKey(volume);
            const int image = MediumImage(volume);
            m_volumeTree->AppendItem(cashregNode, MediumLabel(volume), image, image, new ZDVStorageVolDesc(volume));
        }
    }
    UpdateVolumeInfo();
}

ZDVMainFrame::RegisterFollowed ZDVMainFrame::FollowRegisterChanges() {
    const RegisterFollowed followed = FollowRegister();
    // What the lists will be filled from, or hold: the selected cash register's rows as they are now.
    const ZDVStorageVolDesc selected = GetSelectedVolume();
    if (!IsEmptyDescriptor(selected)) m_listedCaches[selected.uniqnum] = ZDVStorage::CacheChangeCounters(selected.uniqnum);
    return followed;
}

bool ZDVMainFrame::ListedRowsChanged() const {
    for (const wxString& uniqnum : {m_documentsState.uniqnum, m_reportsState.uniqnum, m_goodsState.uniqnum}) {
        const auto listed = m_listedCaches.find(uniqnum);
        if (listed != m_listedCaches.end() && listed->second != ZDVStorage::CacheChangeCounters(uniqnum)) return true;
    }
    return false;
}

ZDVMainFrame::RegisterFollowed ZDVMainFrame::FollowRegister() {
    const long long counter = ZDVStorage::RegisterChangeCounter();
    // A replacement of the same medium may leave the register as the tree shows it: the rows of
    // its caches are new all the same.
    const bool rowsChanged = ListedRowsChanged();
    if (counter == m_registerCounter && !rowsChanged) return RegisterFollowed::Unchanged;
    // A change the tree does not show (a medium's folder located anew) keeps the tree and the lists.
    if (const wxString key = RegisterTreeKey(); !rowsChanged && !key.empty() && key == m_treeKey) {
        m_registerCounter = counter;
        return RegisterFollowed::Unchanged;
    }
    const ZDVStorageVolDesc selected = GetSelectedVolume();
    FillVolumeTree();
    ClearLists();
    if (IsEmptyDescriptor(selected)) return RegisterFollowed::ListsEmptied;
    // The node of the same cash register (and medium) in the new tree.
    const wxTreeItemId root = m_volumeTree->GetRootItem();
    wxTreeItemIdValue registers;
    for (wxTreeItemId cashreg = m_volumeTree->GetFirstChild(root, registers); cashreg.IsOk();
         cashreg = m_volumeTree->GetNextChild(root, registers)) {
        const auto* node = dynamic_cast<const ZDVStorageVolDesc*>(m_volumeTree->GetItemData(cashreg));
        if (node == nullptr || node->uniqnum != selected.uniqnum) continue;
        wxTreeItemId found = selected.notcashreg == 0 ? cashreg : wxTreeItemId();
        wxTreeItemIdValue media;
        for (wxTreeItemId medium = m_volumeTree->GetFirstChild(cashreg, media); medium.IsOk() && !found.IsOk();
             medium = m_volumeTree->GetNextChild(cashreg, media)) {
            const auto* volume = dynamic_cast<const ZDVStorageVolDesc*>(m_volumeTree->GetItemData(medium));
            if (volume != nullptr && volume->volumeid == selected.volumeid) found = medium;
        }
        if (found.IsOk()) {
            m_volumeTree->SelectItem(found);
            UpdateVolumeInfo();
            FillVolumeChoice();
            return RegisterFollowed::ListsEmptied;
        }
    }
    GetUserDialogs().Message(
        wxString::FromUTF8(selected.notcashreg == 0
                               ? "Kasa została usunięta przez inny program. Lista nośników została odświeżona."
                               : "Nośnik został usunięty przez inny program. Lista nośników została odświeżona."),
        wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    return RegisterFollowed::SelectionGone;
}

bool ZDVMainFrame::ListRowsCurrent(const std::function<void()>& refill) {
    const RegisterFollowed followed = FollowRegisterChanges();
    if (followed == RegisterFollowed::Unchanged) return true;
    if (followed == RegisterFollowed::ListsEmptied) {
        refill();
        GetUserDialogs().Message(wxString::FromUTF8("Dane nośników zostały zmienione przez inny program. Listy zostały "
                                                    "odświeżone - wybierz pozycje ponownie."),
                                 wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    }
    return false;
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
    const std::array<wxString, 5> texts = VolumeInfoTexts(volume);
    for (size_t i = 0; i < texts.size(); ++i) fields[i]->ChangeValue(texts[i]);
}

int ZDVMainFrame::TreeSideWidth() const {
    const TreeSideNeeds needs = MeasureTreeSide();
    return std::max(needs.labels, needs.information);
}

ZDVMainFrame::TreeSideNeeds ZDVMainFrame::MeasureTreeSide() const {
    wxTextCtrl* const fields[] = {m_infoVolume, m_infoReportRange, m_infoDateRange, m_infoVolumeState,
                                  m_infoCacheState};
    int fieldText = 0;
    int labelRight = 0;
    const wxTreeItemId root = m_volumeTree->GetRootItem();
    if (!root.IsOk()) return {};
    // The tree places nodes added since the last idle time only when asked for its best size.
    m_volumeTree->InvalidateBestSize();
    m_volumeTree->GetBestSize();
    wxTreeItemIdValue registers;
    for (wxTreeItemId cashreg = m_volumeTree->GetFirstChild(root, registers); cashreg.IsOk();
         cashreg = m_volumeTree->GetNextChild(root, registers)) {
        // Labels begin where the cash register's does, media one indent further in.
        wxRect cashregLabel;
        if (!m_volumeTree->GetBoundingRect(cashreg, cashregLabel, true)) continue;
        labelRight = std::max(labelRight, cashregLabel.GetRight());
        wxTreeItemIdValue media;
        for (wxTreeItemId medium = m_volumeTree->GetFirstChild(cashreg, media); medium.IsOk();
             medium = m_volumeTree->GetNextChild(cashreg, media)) {
            const int left = cashregLabel.x + static_cast<int>(m_volumeTree->GetIndent());
            labelRight = std::max(labelRight, left + m_volumeTree->GetTextExtent(m_volumeTree->GetItemText(medium)).x);
            if (const auto* volume = dynamic_cast<const ZDVStorageVolDesc*>(m_volumeTree->GetItemData(medium))) {
                const std::array<wxString, 5> texts = VolumeInfoTexts(*volume);
                for (size_t i = 0; i < texts.size(); ++i) {
                    fieldText = std::max(fieldText, fields[i]->GetTextExtent(texts[i]).x);
                }
            }
        }
    }
    if (labelRight == 0) return {};
    // The tree: its labels, the border and room for a vertical scroll bar and a margin.
    const int tree = labelRight + 2 * m_volumeTree->GetWindowBorderSize().x +
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_volumeTree) + 8;
    // The information panel: the labels' column as laid out, and a field wide enough for the longest text.
    auto* grid = dynamic_cast<wxFlexGridSizer*>(m_infoPanel->GetSizer());
    const int labels = grid != nullptr && !grid->GetColWidths().empty() ? grid->GetColWidths()[0] : 0;
    const int info = labels + m_infoVolume->GetSizeFromTextSize(fieldText).x + 2;
    return {tree, info};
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
    AllocateAgain(this);
}

void ZDVMainFrame::OnTreeItemActivated(wxTreeEvent&) {
    if (FollowRegisterChanges() == RegisterFollowed::SelectionGone) return;
    m_mainNotebook->SetSelection(m_mainNotebook->GetPageIndex(m_documentsPage));
    const int medium = m_documentsVolume->FindString(wxString::Format("%d", GetSelectedVolume().volumeid), false);
    if (medium != wxNOT_FOUND) m_documentsVolume->SetSelection(medium);
    m_documentsUseDates->SetValue(false);
    UpdateDocumentsDateControls();
    if (m_documentsKind->GetCount() > 0) m_documentsKind->SetSelection(0);
    FillDocumentsList();
    FillReportsList();
}
