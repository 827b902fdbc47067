// ImportMedium: the add-medium worker run to its end without a window.
#include "support/imported_medium.h"

#include "medium/result_code.h"
#include "medium/storage.h"

int ImportMedium(const wxString& mediumFolder, wxArrayString* messages) {
    wxArrayString workerMessages;
    const int result = ZDVStorage::AddMedium(mediumFolder, false, {}, workerMessages);
    if (messages) *messages = workerMessages;
    return result;
}
