// ImportMedium: the add-medium worker run to its end without a window.
#include "support/imported_medium.h"

#include <chrono>
#include <thread>

#include "medium/result_code.h"
#include "medium/storage.h"

int ImportMedium(const wxString& mediumFolder, wxArrayString* messages) {
    ZDVStorage storage;
    if (const int started = storage.StartAdd(mediumFolder); started != ResultOk) return started;
    while (storage.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    wxArrayString workerMessages;
    const int result = storage.FinishAdd(workerMessages);
    if (messages) *messages = workerMessages;
    return result;
}
