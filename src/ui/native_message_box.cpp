/*
 * Maps a wx answer id onto the matching GTK response and emits it on the box's native dialog, so
 * the box's own loop returns as if the user had answered.
 */
#include "ui/native_message_box.h"

#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/msgdlg.h>

bool EndNativeMessageBox(wxMessageDialog& box, int answer) {
    // The toolkit's dialog exists only while the box is shown.
    GtkWidget* widget = box.GetHandle();
    if (widget == nullptr || !GTK_IS_DIALOG(widget)) return false;
    // Any other answer, wxID_CANCEL included, ends the box as cancelled.
    gint response = GTK_RESPONSE_CANCEL;
    switch (answer) {
        case wxID_YES:
            response = GTK_RESPONSE_YES;
            break;
        case wxID_NO:
            response = GTK_RESPONSE_NO;
            break;
        case wxID_OK:
            response = GTK_RESPONSE_OK;
            break;
        default:
            break;
    }
    gtk_dialog_response(GTK_DIALOG(widget), response);
    return true;
}
