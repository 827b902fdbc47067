#pragma once
// ZDVStorageAddThread: the add-medium worker, a joinable thread that identifies and verifies a
// medium, registers it and imports its day files into the caches. This header holds, for now, its
// day-file completeness check, which touches no worker state.

#include <cstdint>

#include <wx/string.h>
#include <wx/thread.h>

class ZDVStorageAddThread : public wxThread {
public:
    // 0 when for every number from `first` to `last` (inclusive; none when first > last) some
    // "*.day" file below `folder` has a path containing "%04d.day" of that number (any case), each
    // file counting for one number only; else 1005.
    static int VerifyDayFiles(const wxString& folder, int32_t first, int32_t last);
};
