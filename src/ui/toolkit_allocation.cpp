#include "ui/toolkit_allocation.h"

#include <gtk/gtk.h>

void AllocateAgain(wxTopLevelWindow* window) {
    gtk_widget_queue_allocate(window->GetHandle());
}
