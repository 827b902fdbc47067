// ZDVMainFrame: "Dodaj" and "Usuń" above the media tree, the only commands that change the register
// and the caches. Both run as long work (RunLongWork) beside the window: adding imports the medium
// on the long work's thread, deleting removes one medium or a cash register with all its media.
// Both wait while another add or delete (another window, a tool) holds the register; "Przerwij"
// gives up the wait.
#include "ui/zdv_main_frame.h"

#include <initializer_list>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "medium/storage_warning.h"
#include "ui/locate_medium.h"
#include "ui/long_work.h"
#include "ui/user_dialogs.h"
#include "ui/wait_under_progress.h"
#include "utils/medium_identity.h"

namespace {

// Every message followed by "\n".
wxString JoinLines(const wxArrayString& messages) {
    wxString text;
    for (const wxString& message : messages) text << message << "\n";
    return text;
}

// "Nośnik nr 3 kasa '<formatted number>' - nośnik: '<unique number>'", the start of the questions
// about a registered medium.
wxString MediumPhrase(int mediumNumber, const wxString& uniqueNumber, int deviceKind) {
    return wxString::Format(wxString::FromUTF8("Nośnik nr %d kasa '"), mediumNumber) +
           FormatUniqueNumber(uniqueNumber, deviceKind) + wxString::FromUTF8("' - nośnik: '") + uniqueNumber + "'";
}

}  // namespace

void ZDVMainFrame::OnAddVolume(wxCommandEvent&) {
    const wxString chosen = GetUserDialogs().ChooseFile(
        wxString::FromUTF8("Wybierz katalog nośnika kopii"), m_mediaFolder, wxString(), "dat",
        kMediumFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
    if (chosen.empty()) return;
    const wxString mediumFolder = wxFileName(chosen).GetPath(wxPATH_GET_VOLUME);
    m_mediaFolder = mediumFolder;

    wxString uniqueNumber;
    int32_t mediumNumber = 0;
    int32_t kindPresent = 0;
    int32_t deviceKind = -1;
    if (const int r = ZDVStorage::VolumeId(mediumFolder, uniqueNumber, mediumNumber, &kindPresent, &deviceKind);
        r != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Błędny nośnik - kod: %d."), r), this);
        return;
    }
    const wxString formattedNumber = FormatUniqueNumber(uniqueNumber, deviceKind);
    if (!::AskYesNo(wxString::Format(wxString::FromUTF8("Czy dodać nośnik nr %d kasa '"), mediumNumber) +
                        formattedNumber + wxString::FromUTF8("' - identyfikator nośnika: '") + uniqueNumber + "'?",
                    this)) {
        return;
    }

    // A replacement keeps the medium's rows and register row until the new import commits, so a
    // cancelled or failed one leaves the old data as it was.
    bool replace = false;
    int cacheState = CacheNotLoaded;
    if (ZDVStorage::CheckExists(uniqueNumber, mediumNumber, &cacheState) == ResultRegistered &&
        cacheState != CacheNotLoaded) {
        const wxString status =
            wxString::FromUTF8(cacheState == CacheLoaded ? "DANE KOMPLETNE" : "DANE CZĘŚCIOWE");
        if (!::AskYesNo(MediumPhrase(mediumNumber, uniqueNumber, deviceKind) +
                            wxString::FromUTF8(" jest już w bazie ze statusem: ") + status +
                            wxString::FromUTF8(". Czy zastąpić dotychczasowe dane?"),
                        this)) {
            return;
        }
        replace = true;
    }

    wxArrayString messages;
    bool cancelCameTooLate = false;
    const int result = RunAddWorker(mediumFolder, replace, messages, cancelCameTooLate);
    // A cancel that reached the import once its commit had begun changed nothing: the user is told
    // that the medium is in.
    const wxString tooLate = wxString::FromUTF8(
        "Przerwanie nadeszło za późno: zapis danych już trwał i nośnik został załadowany w całości.");
    if (result == ResultOk && !messages.empty()) {
        GetUserDialogs().Message(
            (cancelCameTooLate ? tooLate + " " : wxString()) +
                wxString::FromUTF8("Dodawanie nośnika zakończyło się z ostrzeżeniami. Opis: ") + JoinLines(messages),
            wxString::FromUTF8("Ostrzeżenie"), wxOK | wxICON_WARNING, this);
    } else if (result == ResultOk && cancelCameTooLate) {
        GetUserDialogs().Message(tooLate, wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    } else if (result == ResultRegisterBusy) {
        // Given up while another add or delete held the register, or while a reader held a cache.
        GetUserDialogs().Message(messages.empty() ? ZDVStorage::RegisterBusyText() : JoinLines(messages).Trim(),
                                 wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    } else if (result == ResultCancelled) {
        GetUserDialogs().Message(wxString::FromUTF8("Dodawanie nośnika przerwane przez użytkownika. Stan bazy danych "
                                                    "pozostał niezmieniony."),
                                 wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    } else if (result != ResultOk && !messages.empty()) {
        ShowError(wxString::FromUTF8("Dodawanie nośnika zakończyło się niepowodzeniem. Opis:\n") + JoinLines(messages),
                  this);
    } else if (result != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Dodawanie nośnika zakończyło się niepowodzeniem - kod: %d."),
                                   result),
                  this);
    }
    Enable();
    Update();
    Refresh();

    // A stopped add changed nothing, and what was registered before it is not the guard's: the
    // guard deletes a medium whatever the answer, so it follows only an add that ran to its end.
    const bool stopped = result == ResultCancelled || result == ResultRegisterBusy;
    std::vector<ZDVStorageVolDesc> volumes;
    if (const int r = ZDVStorage::EnumVolumes(uniqueNumber, volumes, -1); r != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Nie można odczytać nośników - kod: %d. "), r), this);
        return;
    }
    if (!stopped) GuardOpenMedium(uniqueNumber, mediumNumber, deviceKind, volumes);
    FillVolumeTree();
    // A replacement leaves the rows of the lists pointing at documents that are gone.
    ClearLists();
    // The new medium's label and information read whole: the tree side widens for them, never narrows.
    if (const int width = TreeSideWidth(); WantedTreeSideWidth() < width) SetTreeSideWidth(width);
    SetFocus();
}

int ZDVMainFrame::RunAddWorker(const wxString& mediumFolder, bool replace, wxArrayString& messages,
                               bool& cancelCameTooLate) {
    int result = ResultQueryError;
    try {
        RunLongWork(this, *this, [&](ReportHost& host) {
            result = ZDVStorage::AddMedium(mediumFolder, replace, KeepGoingOf(host), messages, &cancelCameTooLate);
        });
    } catch (const std::exception& e) {
        messages.Add(wxString::FromUTF8("Operacja przerwana wyjątkiem: ") + wxString::FromUTF8(e.what()));
        result = ResultQueryError;
    } catch (...) {
        messages.Add(wxString::FromUTF8("Operacja przerwana nieznanym wyjątkiem"));
        result = ResultQueryError;
    }
    return result;
}

void ZDVMainFrame::ShowDeleteFailure(int result, const wxString& failureText) {
    // The delete's own warning has said that the medium or cash register is gone already.
    if (result == ResultNotRegistered) return;
    if (result == ResultCancelled) {
        GetUserDialogs().Message(wxString::FromUTF8("Usuwanie przerwane przez użytkownika. Stan bazy danych pozostał "
                                                    "niezmieniony."),
                                 wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, this);
    } else if (result == ResultRegisterBusy) {
        GetUserDialogs().Message(ZDVStorage::RegisterBusyText(), wxString::FromUTF8("Informacja"),
                                 wxOK | wxICON_INFORMATION, this);
    } else {
        ShowError(failureText, this);
    }
}

// An open medium below later ones would make the state of a later emergency close unknowable:
// either the later media or this one go.
void ZDVMainFrame::GuardOpenMedium(const wxString& uniqueNumber, int mediumNumber, int deviceKind,
                                   const std::vector<ZDVStorageVolDesc>& volumes) {
    bool addedOpen = false;
    bool laterExists = false;
    for (const ZDVStorageVolDesc& volume : volumes) {
        if (volume.volumeid == mediumNumber && volume.isclosed == VolumeOpen) addedOpen = true;
        if (volume.volumeid > mediumNumber) laterExists = true;
    }
    // Either answer deletes a medium: nobody answering (the program closes) leaves both.
    if (!addedOpen || !laterExists || !UserCanAnswer()) return;

    const bool deleteLater = AskBeforeDeleting(MediumPhrase(mediumNumber, uniqueNumber, deviceKind) +
                              wxString::FromUTF8(
                                  " jest nośnikiem o statusie 'otwarty' a w bazie istnieją nośniki późniejsze. "
                                  "Uniemożliwia to poprawne ustalenie statusu, w przypadku awaryjnego zamknięcia "
                                  "bieżącego nośnika. Nośniki następujące po nim muszą zostać załadowane ponownie. "
                                  "Wybranie opcji TAK spowoduje usunięcie następnych nośników, opcji NIE - usunięcie "
                                  "bieżącego nośnika."),
                          this);
    if (!UserCanAnswer()) return;
    int result = ResultOk;
    if (deleteLater) {
        result = RunUnderProgress(this, [&](StorageWarningSink& warnings, const KeepGoingCheck& keepGoing) {
            int failure = ResultOk;
            for (const ZDVStorageVolDesc& volume : volumes) {
                if (volume.volumeid <= mediumNumber) continue;
                const int r = ZDVStorage::DelVolume(uniqueNumber, volume.volumeid, warnings, keepGoing);
                if (r == ResultRegisterBusy || r == ResultCancelled) return r;
                if (r != ResultOk) failure = r;
            }
            return failure;
        });
    } else {
        result = RunUnderProgress(this, [&](StorageWarningSink& warnings, const KeepGoingCheck& keepGoing) {
            return ZDVStorage::DelVolume(uniqueNumber, mediumNumber, warnings, keepGoing);
        });
    }
    if (result != ResultOk) ShowDeleteFailure(result, wxString::FromUTF8("Operacja zakończona niepowodzeniem."));
}

void ZDVMainFrame::OnDelete(wxCommandEvent&) {
    // The tree's hidden root stands for "nothing selected": it is what the tree reports before the
    // user picks a node.
    const wxTreeItemId item = m_volumeTree->GetSelection();
    if (!item.IsOk() || m_volumeTree->GetItemData(item) == nullptr) {
        ShowError(wxString::FromUTF8("Wybierz nośnik/kasę do usunięcia"), this);
        return;
    }
    const ZDVStorageVolDesc node = GetSelectedVolume();
    if (node.notcashreg != 0) {
        if (!AskBeforeDeleting(wxString::FromUTF8("Czy usunąć wszystkie dane o NOŚNIKU ") +
                                   wxString::Format("Nr %d", node.volumeid) +
                                   wxString::FromUTF8("?\nOPERACJA JEST NIEODWRACALNA!"),
                               this)) {
            return;
        }
        if (const int r =
                RunUnderProgress(this, [&](StorageWarningSink& warnings, const KeepGoingCheck& keepGoing) {
                    return ZDVStorage::DelVolume(node.uniqnum, node.volumeid, warnings, keepGoing);
                });
            r != ResultOk) {
            ShowDeleteFailure(r, wxString::FromUTF8("Operacja zakończona niepowodzeniem."));
        }
    } else {
        if (!AskBeforeDeleting(wxString::FromUTF8("Czy usunąć wszystkie dane o KASIE ") +
                                   m_volumeTree->GetItemText(item) +
                                   wxString::FromUTF8(" i wszystkich jej nośnikach?\nOPERACJA JEST NIEODWRACALNA!"),
                               this)) {
            return;
        }
        // Its cache files go whole, without deleting their rows first.
        if (const int r = RunUnderProgress(this, [&](StorageWarningSink& warnings, const KeepGoingCheck& keepGoing) {
                return ZDVStorage::DelCashreg(node.uniqnum, warnings, keepGoing);
            });
            r != ResultOk) {
            ShowDeleteFailure(r, wxString::Format(wxString::FromUTF8("Nie udało się usunąć danych kasy - kod: %d. "), r));
        }
    }
    FillVolumeTree();
    ClearLists();
}

// The rows behind the lists go with them, so that no report prints rows of a deleted medium.
void ZDVMainFrame::ClearLists() {
    const std::initializer_list<wxListCtrl*> lists = {m_positionsList, m_goodsList, m_documentsList, m_reportsList};
    for (wxListCtrl* list : lists) {
        list->Freeze();
        list->DeleteAllItems();
        list->Thaw();
    }
    m_goodsState.items.clear();
    m_goodsState.goods.clear();
    m_documentsState.rows.clear();
    m_reportsState.rows.clear();
    m_listedCaches.clear();
}
