#pragma once
// ReportProgress: how far long report work has come, for the progress dialog ("Dokument 12 345 z
// 367 556", "Strona 5 z 29 441"). The work reports it through its host at the points where it asks
// whether to go on; the host shows the latest one.

#include <cstdint>
#include <functional>

#include <wx/string.h>

struct ReportProgress {
    enum class Step {
        Documents,  // documents read: done of total
        Layout,     // pages counted so far (done; total unknown)
        Pages,      // pages written: done of total
        Rows,       // rows of a listing or daily reports summed: done of total
    };
    Step step = Step::Documents;
    std::int64_t done = 0;
    std::int64_t total = 0;
};

using ReportProgressNote = std::function<void(const ReportProgress&)>;

// The Polish text of a progress, numbers grouped by thousands with a blank: "Dokument 12 345 z
// 367 556", "Liczenie stron: 1 234", "Strona 5 z 29 441", "Pozycja 12 z 365".
wxString ReportProgressText(const ReportProgress& progress);
