#pragma once
// RecordingReportHost: a ReportHost for tests of the report builders. Every message and question is
// recorded; questions are answered from a queue (No when it is empty); LocateVolume finds the media
// listed in mediumFolders and gives up on any other, recording every medium asked for. KeepGoing
// counts its calls and asks the work to stop from call stopAtCall on, as "Przerwij" does.

#include <deque>
#include <map>
#include <vector>

#include "reports/report_host.h"

class RecordingReportHost : public ReportHost {
public:
    struct Shown {
        wxString message;
        wxString caption;
        long style = 0;
    };

    void ShowMessage(const wxString& message, const wxString& caption, long style) override {
        shown.push_back({message, caption, style});
    }
    bool AskYesNo(const wxString& question) override {
        shown.push_back({question, "Pytanie", 0});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool LocateVolume(const wxString&, int volumeid, wxString& mediumFolder) override {
        located.push_back(volumeid);
        const auto found = mediumFolders.find(volumeid);
        if (found == mediumFolders.end()) return false;
        mediumFolder = found->second;
        return true;
    }
    bool KeepGoing() override {
        ++keepGoingCalls;
        return stopAtCall == 0 || keepGoingCalls < stopAtCall;
    }

    std::deque<bool> answers;                // answers to AskYesNo, in order
    std::map<int, wxString> mediumFolders;   // medium number -> folder holding the identity file
    std::vector<Shown> shown;                // messages and questions in order
    std::vector<int> located;                // media LocateVolume was asked for, in order
    int stopAtCall = 0;                      // the KeepGoing call (1, 2, ...) that stops the work; 0 never
    int keepGoingCalls = 0;                  // KeepGoing calls so far
};
