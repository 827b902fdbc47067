// LocateMediumFolder: the "Sprawdź nośnik" loop around ZDVStorage::VolumeId.
#include "ui/locate_medium.h"

#include <functional>

#include <wx/filename.h>

#include "medium/storage.h"
#include "reports/report_header.h"
#include "ui/dialog_results.h"
#include "ui/user_dialogs.h"
#include "ui/wait_under_progress.h"
#include "utils/medium_identity.h"

// Both spellings of the extension are listed because the filter is case-sensitive.
const char* const kMediumFileWildcard = "Pliki danych(*.dat)|*.dat;*.DAT";

wxString MediumNotFoundMessage(const wxString& folder, int identifyResult, const wxString& wantedUniqueNumber,
                               int wantedMedium, int wantedKind, const wxString& foundUniqueNumber, int foundMedium,
                               int foundKind) {
    wxString text = "W lokalizacji:\n[" + folder + "]\n";
    // An unreadable folder gets only the location and one line; the wanted and found media are not
    // described.
    if (identifyResult != ResultOk) return text + wxString::FromUTF8("nie odnaleziono poprawnego nośnika danych");
    text += wxString::Format(wxString::FromUTF8("nie odnaleziono nośnika %d dla kasy "), wantedMedium) +
            FormatUniqueNumber(wantedUniqueNumber, wantedKind) + "\n";
    text += wxString::Format(wxString::FromUTF8("Znajduje się tam nośnik %d dla kasy "), foundMedium) +
            FormatUniqueNumber(foundUniqueNumber, foundKind) + "\n";
    return text;
}

bool LocateMediumFolder(const wxString& uniqueNumber, int mediumNumber, wxString& mediaFolder, wxWindow* parent) {
    const wxString stored = ZDVStorage::GetVolumePath(uniqueNumber, mediumNumber);
    // A stored folder replaces the caller's mediaFolder; the caller's value is used only when
    // nothing is stored.
    if (!stored.empty()) mediaFolder = stored;
    // Set only by a folder the user picked, and only then is the register updated after the loop.
    bool folderChanged = false;
    for (;;) {
        wxString foundUniqueNumber;
        int32_t foundMedium = -1;
        int32_t foundKind = 0;
        const int result = ZDVStorage::VolumeId(mediaFolder, foundUniqueNumber, foundMedium, nullptr, &foundKind);
        // All three must match: the same register with medium 2 found where medium 1 is wanted
        // still asks the user.
        if (result == ResultOk && foundUniqueNumber == uniqueNumber && foundMedium == mediumNumber) break;

        const wxString message =
            MediumNotFoundMessage(mediaFolder, result, uniqueNumber, mediumNumber,
                                  GetDeviceKind(uniqueNumber, mediumNumber), foundUniqueNumber, foundMedium, foundKind);
        const int answer = GetUserDialogs().CheckMedium(message, parent);
        // Any answer other than cancel or change path loops to check the same folder again.
        if (answer == kDialogCancel) return false;
        if (answer == kDialogChangePath) {
            const wxString file = GetUserDialogs().ChooseFile(wxString::FromUTF8("Wybierz katalog nośnika kopii"),
                                                              mediaFolder, wxEmptyString, "dat",
                                                              kMediumFileWildcard, 0, parent);
            // An empty choice leaves the folder as it was, and the loop checks it again.
            if (!file.empty()) {
                mediaFolder = wxFileName(file).GetPath(wxPATH_GET_VOLUME);
                folderChanged = true;
            }
        }
    }
    if (!folderChanged) return true;
    // Waited for under the progress dialog while another process's add or delete holds the register.
    const int saved = RunUnderProgress(parent, [&](StorageWarningSink&, const KeepGoingCheck& keepGoing) {
        return ZDVStorage::UpdateVolumePath(uniqueNumber, mediumNumber, mediaFolder, keepGoing);
    });
    // Either failure is only reported: the medium was found, so the result stays true.
    if (saved == ResultRegisterBusy) {
        ShowError(wxString::FromUTF8("Nie zapisano nowej lokalizacji nośnika w bazie: przerwano oczekiwanie na "
                                     "zakończenie innego dodawania lub usuwania nośników. Przy następnym otwarciu "
                                     "dokumentu z tego nośnika trzeba będzie wskazać ją ponownie."),
                  parent);
    } else if (saved != ResultOk) {
        ShowError(wxString::Format(wxString::FromUTF8("Nie udało się zapisać nowej lokalizacji nośnika w bazie - kod: "
                                                      "%d. Przy następnym otwarciu dokumentu z tego nośnika trzeba "
                                                      "będzie wskazać ją ponownie."),
                                   saved),
                  parent);
    }
    return true;
}
