#pragma once
// StorageWarningSink: how a storage operation that must tell the user something reaches the user
// without owning a window. The main window shows the text in a message box; tests record it.

#include <wx/arrstr.h>
#include <wx/string.h>

class StorageWarningSink {
public:
    virtual ~StorageWarningSink() = default;

    // Shows text as a modal warning (caption "Ostrzeżenie", an OK button, the warning icon) and
    // returns once the user has closed it. Called on the thread of the operation.
    virtual void ShowWarning(const wxString& text) = 0;
};

// Warnings kept in order, for whoever shows them later or elsewhere (a window once a worker thread
// has ended, a tool's output, a test).
class CollectedStorageWarnings : public StorageWarningSink {
public:
    void ShowWarning(const wxString& text) override { texts.Add(text); }
    wxArrayString texts;
};
