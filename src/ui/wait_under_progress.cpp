// RunUnderProgress: storage work as long work, its warnings shown once it has ended.
#include "ui/wait_under_progress.h"

#include <exception>

#include <wx/log.h>

#include "medium/result_code.h"
#include "medium/storage_warning.h"
#include "ui/long_work.h"
#include "ui/user_dialogs.h"

namespace {

// The main thread's side of storage work: it asks nothing on the way and locates no medium.
class OwnerHost : public ReportHost {
public:
    explicit OwnerHost(wxWindow* owner) : m_owner(owner) {}
    void ShowMessage(const wxString& message, const wxString& caption, long style) override {
        GetUserDialogs().Message(message, caption, style, m_owner);
    }
    bool AskYesNo(const wxString& question) override { return ::AskYesNo(question, m_owner); }
    bool LocateVolume(const wxString&, int, wxString&) override { return false; }

private:
    wxWindow* m_owner;
};

}  // namespace

int RunUnderProgress(wxWindow* owner,
                     const std::function<int(StorageWarningSink&, const KeepGoingCheck& keepGoing)>& work) {
    // Warnings of the work on its thread, shown once it has ended.
    CollectedStorageWarnings collected;
    int result = ResultOk;
    bool stopRequested = false;
    OwnerHost host(owner);
    try {
        stopRequested = !RunLongWork(owner, host, [&](ReportHost& workHost) {
            result = work(collected, KeepGoingOf(workHost));
        });
    } catch (const std::exception& e) {
        wxLogWarning("%s", wxString::FromUTF8("Operacja przerwana wyjątkiem: ") + wxString::FromUTF8(e.what()));
        result = ResultCacheNotCleared;
    } catch (...) {
        wxLogWarning("%s", wxString::FromUTF8("Operacja przerwana nieznanym wyjątkiem"));
        result = ResultCacheNotCleared;
    }
    for (const wxString& text : collected.texts) {
        GetUserDialogs().Message(text, wxString::FromUTF8("Ostrzeżenie"), wxOK | wxICON_WARNING, owner);
    }
    // "Przerwij" came once nothing could stop the work any more: the user is told that it was done.
    if (stopRequested && result == ResultOk) {
        GetUserDialogs().Message(wxString::FromUTF8("Przerwanie nadeszło za późno: operacja została już wykonana."),
                                 wxString::FromUTF8("Informacja"), wxOK | wxICON_INFORMATION, owner);
    }
    return result;
}
