#pragma once
// ReportHost: what a report builder needs from whoever runs it. The main window implements it with
// its message boxes and its medium-locating dialog; tools/make-report and the tests implement it
// without a display. Builders read the register and caches through ZDVStorage (current folder) and
// decode day files themselves; everything that involves the user goes through here.

#include <wx/string.h>

class ReportHost {
public:
    virtual ~ReportHost() = default;

    // A message box: style holds wxOK and the icon; caption "Błąd", "Informacja" or "Ostrzeżenie".
    virtual void ShowMessage(const wxString& message, const wxString& caption, long style) = 0;
    // A yes/no question (caption "Pytanie"); true only for consent.
    virtual bool AskYesNo(const wxString& question) = 0;
    // Makes sure the medium `volumeid` of the cash register is reachable and gives its folder (the
    // folder that holds the identity file). False when the user gave up; the report then ends
    // without output and without a further message.
    virtual bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) = 0;
};
