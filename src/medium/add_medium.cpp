// The main thread's side of adding a medium: ZDVStorage owns at most one add-medium worker, starts
// it, reports whether it still runs, asks it to stop and, at the end, joins it and hands over its
// result and messages.

#include "medium/storage.h"
#include "medium/storage_add_thread.h"

ZDVStorage::ZDVStorage() = default;

ZDVStorage::~ZDVStorage() = default;  // the worker's destructor cancels and joins it

int ZDVStorage::StartAdd(const wxString& mediumFolder, bool replace) {
    if (m_worker) return ResultNoWorker;
    auto worker = std::make_unique<ZDVStorageAddThread>(mediumFolder, replace);
    if (!worker->Start()) return ResultNoWorker;
    m_worker = std::move(worker);
    return ResultOk;
}

bool ZDVStorage::IsRunning() const { return m_worker && m_worker->IsAddRunning(); }

void ZDVStorage::StopAdd() {
    if (m_worker) m_worker->RequestStop();
}

int ZDVStorage::FinishAdd(wxArrayString& messages, bool* cancelCameTooLate) {
    if (!m_worker) return ResultNoWorker;
    if (m_worker->IsAddRunning()) m_worker->RequestStop();
    m_worker->Join();
    messages = m_worker->Messages();
    if (cancelCameTooLate) *cancelCameTooLate = m_worker->CancelCameTooLate();
    const int result = m_worker->Result();
    m_worker.reset();
    return result;
}
