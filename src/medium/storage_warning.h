#pragma once
// StorageWarningSink: how a storage operation that must tell the user something reaches the user
// without owning a window. The main window shows the text in a message box; tests record it.

#include <wx/string.h>

class StorageWarningSink {
public:
    virtual ~StorageWarningSink() = default;

    // Shows text as a modal warning (caption "Ostrzeżenie", an OK button, the warning icon) and
    // returns once the user has closed it. Called on the thread of the operation.
    virtual void ShowWarning(const wxString& text) = 0;
};
