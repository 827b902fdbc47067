#pragma once
// Helpers shared by the form classes (the main window's and the dialogs'): connecting a handler in
// either direction from one table, labels, flexible grids, spacers and attaching a sizer to a panel.

#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ui/window_placement.h"

namespace form {

// Connects (or disconnects) one handler of a form; one list in the form serves both directions, so
// the destructor undoes exactly what the constructor did.
template <typename Event, typename Class>
void Link(bool connect, wxEvtHandler* source, const wxEventTypeTag<Event>& type, void (Class::*handler)(Event&),
          Class* sink, int id = wxID_ANY) {
    if (connect) {
        source->Bind(type, handler, sink, id);
    } else {
        source->Unbind(type, handler, sink, id);
    }
}

// A static text with the default position, size and style (wrapping off).
inline wxStaticText* Label(wxWindow* parent, const wxString& text, long style = 0) {
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
}

// A flexible grid of `cols` columns, flexible in both directions; growable rows and columns are the
// caller's.
inline wxFlexGridSizer* Grid(int cols) {
    auto* grid = new wxFlexGridSizer(0, cols, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

// The forms' spacer: a 0 x 0 stretch item, proportion 1, expanded, border 5.
inline void AddStretch(wxSizer* sizer) {
    sizer->Add(0, 0, 1, wxEXPAND, 5);
}

// Gives a panel its sizer, lays it out and fits the panel around it.
inline void AttachSizer(wxWindow* panel, wxSizer* sizer) {
    panel->SetSizer(sizer);
    panel->Layout();
    sizer->Fit(panel);
}

// Ends a dialog form's construction: the outer sizer becomes the dialog's, the dialog is laid out at
// the size it was created with and, unless told otherwise, centred on its parent or the screen. Once
// shown, every dialog stands centred on the window it belongs to, under a window manager too.
inline void FinishDialog(wxTopLevelWindow* dialog, wxSizer* sizer, bool centre = true) {
    dialog->SetSizer(sizer);
    dialog->Layout();
    if (centre) dialog->Centre(wxBOTH);
    CentreOnOwnerWhenShown(dialog);
}

}  // namespace form
