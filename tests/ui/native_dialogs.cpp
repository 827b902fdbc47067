// The native GTK dialogs read through GTK and answered from inside their loop.
#include "ui/native_dialogs.h"

#include <dlfcn.h>
#include <unistd.h>

#include <optional>

namespace {

// A function of GTK or GLib, looked up in the libraries the toolkit has loaded: GTK's development
// headers are not among the project's packages.
template <typename Function>
Function Gtk(const char* name) {
    auto function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    if (function == nullptr) ADD_FAILURE() << "GTK has no " << name;
    return function;
}

// The mapped GTK window titled `title`; null when there is none.
void* MappedGtkWindow(const std::string& title) {
    void* const windows = Gtk<void* (*)()>("gtk_window_list_toplevels")();
    const auto length = Gtk<unsigned (*)(void*)>("g_list_length");
    const auto nth = Gtk<void* (*)(void*, unsigned)>("g_list_nth_data");
    const auto titleOf = Gtk<const char* (*)(void*)>("gtk_window_get_title");
    const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
    void* found = nullptr;
    for (unsigned i = 0; i < length(windows) && found == nullptr; ++i) {
        void* const window = nth(windows, i);
        const char* const text = titleOf(window);
        if (text != nullptr && title == text && mapped(window)) found = window;
    }
    Gtk<void (*)(void*)>("g_list_free")(windows);
    return found;
}

// The text GTK shows in `widget`: that of the first label inside it; empty when it holds none.
std::string ShownText(void* widget) {
    const auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    if (isA(widget, Gtk<unsigned long (*)()>("gtk_label_get_type")())) {
        const char* const text = Gtk<const char* (*)(void*)>("gtk_label_get_text")(widget);
        return text != nullptr ? text : "";
    }
    if (!isA(widget, Gtk<unsigned long (*)()>("gtk_container_get_type")())) return std::string();
    void* const children = Gtk<void* (*)(void*)>("gtk_container_get_children")(widget);
    const auto length = Gtk<unsigned (*)(void*)>("g_list_length");
    const auto nth = Gtk<void* (*)(void*, unsigned)>("g_list_nth_data");
    std::string text;
    for (unsigned i = 0; i < length(children) && text.empty(); ++i) text = ShownText(nth(children, i));
    Gtk<void (*)(void*)>("g_list_free")(children);
    return text;
}

}  // namespace

// The text of the dialog's button for `response` as GTK shows it (a stock button's text is GTK's
// translation); empty when the dialog has no such button.
std::string ButtonText(void* dialog, int response) {
    void* const button = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response")(dialog, response);
    return button != nullptr ? ShownText(button) : std::string();
}

void OnNativeDialog::Poll() {
    // Armed anew after each look: a look slower than the interval must not keep the timer due all the
    // time, for a due timer goes before the toolkit's drawing and the dialog would never be drawn.
    if (!AnswerOnceDrawn()) m_timer.StartOnce(kPollMilliseconds);
}

bool OnNativeDialog::AnswerOnceDrawn() {
    void* const dialog = MappedGtkWindow(m_title);
    if (dialog == nullptr) return false;
    // Mapped is not drawn: the dialog is drawn anew from the moment it is visible on the X server and
    // handed over once that frame has reached the server.
    if (!m_drawn || m_drawn->Window() != dialog) {
        const std::optional<XWindowId> window = FindVisibleWindow(getpid(), m_title);
        if (!window) return false;
        m_window = *window;
        m_drawn.emplace(dialog);
    }
    if (!m_drawn->Drawn()) return false;
    m_drawn.reset();
    m_answered = true;
    m_answer(dialog, m_window);
    return true;
}
