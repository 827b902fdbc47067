// Adding a medium: the add-medium work run to its end on the calling thread, and its outcome.

#include "medium/storage.h"
#include "medium/storage_add_thread.h"

ZDVStorage::ZDVStorage() = default;

ZDVStorage::~ZDVStorage() = default;

int ZDVStorage::AddMedium(const wxString& mediumFolder, bool replace, const KeepGoingCheck& keepGoing,
                          wxArrayString& messages, bool* cancelCameTooLate) {
    ZDVStorageAddThread add(mediumFolder, replace, keepGoing);
    const int result = add.Run();
    messages = add.Messages();
    if (cancelCameTooLate) *cancelCameTooLate = add.CancelCameTooLate();
    return result;
}
