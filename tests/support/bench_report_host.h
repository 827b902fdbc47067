#pragma once
// BenchReportHost: the ReportHost of the benchmarks. The work a benchmark times shows no message,
// so one ends the run with the message on standard error and exit status 1. Questions are answered
// Yes; a medium is found in the folder the register stores for it.

#include <cstdio>
#include <cstdlib>

#include "medium/storage.h"
#include "reports/report_host.h"

class BenchReportHost : public ReportHost {
public:
    void ShowMessage(const wxString& message, const wxString&, long) override {
        std::fprintf(stderr, "benchmark stopped by a message: %s\n", static_cast<const char*>(message.utf8_str()));
        std::exit(1);
    }
    bool AskYesNo(const wxString&) override { return true; }
    bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) override {
        mediumFolder = ZDVStorage::GetVolumePath(uniqnum, volumeid);
        return !mediumFolder.empty();
    }
};
