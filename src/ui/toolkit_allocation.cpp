#include "ui/toolkit_allocation.h"

#include <gtk/gtk.h>

void AllocateAgain(wxWindow* window) {
    // From the area that holds the window's children (a top-level window's client area) up.
    GtkWidget* widget = window->m_wxwindow != nullptr ? window->m_wxwindow : window->GetHandle();
    for (; widget != nullptr; widget = gtk_widget_get_parent(widget)) gtk_widget_queue_allocate(widget);
}
