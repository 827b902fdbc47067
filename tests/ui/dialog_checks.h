#pragma once
// Shared checks of the dialog tests: finding a dialog's controls by identifier or by kind and label,
// and destroying a dialog the way the framework does.

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/string.h>

inline wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// Destroys a dialog after its pending events, as the framework does.
struct DialogDeleter {
    void operator()(wxDialog* dialog) const {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
};
template <typename D>
using DialogPtr = std::unique_ptr<D, DialogDeleter>;

template <typename T>
T* FindById(wxWindow* dialog, int id) {
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, dialog));
}

// The child of `dialog` of kind T whose label is `label`; null when there is none.
template <typename T>
T* FindByLabel(wxWindow* dialog, const wxString& label) {
    for (wxWindow* child : dialog->GetChildren()) {
        auto* control = dynamic_cast<T*>(child);
        if (control != nullptr && control->GetLabel() == label) return control;
    }
    return nullptr;
}

// The direct children of `dialog` that are not fully inside its client area or not shown on screen,
// as "class 'label'" texts; empty when every control is visible.
inline std::vector<std::string> HiddenOrClippedControls(wxWindow* dialog) {
    std::vector<std::string> bad;
    const wxRect client(dialog->GetClientSize());
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->IsTopLevel()) continue;
        const wxRect rect = child->GetRect();
        if (!child->IsShownOnScreen() || rect.IsEmpty() || !client.Contains(rect)) {
            bad.push_back(std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) + " '" +
                          std::string(child->GetLabel().utf8_str()) + "'");
        }
    }
    return bad;
}
