// The add-medium worker. For now: the check that a medium holds a day file for every daily report
// its volume file names. A medium holds up to a few thousand day files; the match is a plain scan.

#include "medium/storage_add_thread.h"

#include <algorithm>

#include "medium/result_code.h"
#include "medium/storage.h"

int ZDVStorageAddThread::VerifyDayFiles(const wxString& folder, int32_t first, int32_t last) {
    wxArrayString files = ZDVStorage::ListDayFiles(folder);
    for (wxString& file : files) file.MakeUpper();
    for (int64_t number = first; number <= last; ++number) {
        // Every file satisfies one number only: with the list used up, the rest cannot be found.
        if (files.empty()) return ResultFileReadError;
        const wxString wanted = wxString::Format("%04d.DAY", static_cast<int>(number));
        auto match = std::find_if(files.begin(), files.end(),
                                  [&](const wxString& file) { return file.find(wanted) != wxString::npos; });
        if (match == files.end()) return ResultFileReadError;
        files.erase(match);
    }
    return ResultOk;
}
