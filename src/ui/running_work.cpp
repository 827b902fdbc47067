// RunningWork: the list of running work, and the count of open modal dialogs that tells when the
// command after the work has ended.
#include "ui/running_work.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "ui/native_message_box.h"

namespace {

std::vector<RunningWork*>& Running() {
    static std::vector<RunningWork*> running;
    return running;
}

bool closing = false;

// Modal dialogs (messages, questions, choosers) run a loop of their own that sends idle events: a
// window destroyed there would be freed under the command that showed the dialog.
class ModalDialogCount : public wxModalDialogHook {
public:
    ModalDialogCount() { Register(); }
    int Open() const { return static_cast<int>(m_open.size()); }
    // Ends every open dialog with the answer nobody's absence may harm: a question "Nie", a
    // message OK, anything else cancelled.
    void CancelOpen() {
        for (wxDialog* dialog : m_open) {
            if (dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
            } else if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
                const long style = box->GetMessageDialogStyle();
                EndNativeMessageBox(*box, (style & wxYES_NO) ? wxID_NO : (style & wxCANCEL) ? wxID_CANCEL : wxID_OK);
            }
        }
    }

protected:
    int Enter(wxDialog* dialog) override {
        m_open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
        if (closing) wxWakeUpIdle();
    }

private:
    std::vector<wxDialog*> m_open;  // innermost last
};

ModalDialogCount& ModalDialogs() {
    static ModalDialogCount count;
    return count;
}

}  // namespace

RunningWork::RunningWork(std::function<void()> requestStop) : m_requestStop(std::move(requestStop)) {
    ModalDialogs();  // counting from before any dialog the command shows after its work
    Running().push_back(this);
    if (closing) m_requestStop();
}

RunningWork::~RunningWork() {
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    if (closing) wxWakeUpIdle();
}

bool RunningWork::Any() { return !Running().empty(); }

void RunningWork::StopAllForClose() {
    closing = true;
    for (RunningWork* work : Running()) work->m_requestStop();
    ModalDialogs().CancelOpen();
}

void RunningWork::CountModalDialogs() { ModalDialogs(); }

bool RunningWork::Closing() { return closing; }

bool RunningWork::Quiet() {
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return !Any() && ModalDialogs().Open() == 0 && (loop == nullptr || !loop->IsYielding());
}

bool RunningWork::CloseMayGoOn() {
    if (!closing || !Quiet()) return false;
    closing = false;
    return true;
}
