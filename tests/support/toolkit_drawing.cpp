// DrawnWatch: a "draw" handler and a tick callback on the GTK window; a frame begun after the one
// that drew the window means that drawing has been flushed to the X server.
#include "support/toolkit_drawing.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>
#include <vector>

#include <wx/app.h>

namespace {

// A function of GTK, GDK or GLib from the libraries loaded; null without GTK.
template <typename Function>
Function Toolkit(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

long long FrameCounter(void* clock) {
    return clock != nullptr ? Toolkit<long long (*)(void*)>("gdk_frame_clock_get_frame_counter")(clock) : -1;
}

}  // namespace

struct DrawnWatch::State {
    void* window = nullptr;
    long long drawnInFrame = -1;  // the frame that drew the window first after the watch began
    bool frameEnded = false;      // a later frame has begun
    bool synced = false;
    unsigned long drawHandler = 0;
    unsigned tick = 0;
};

namespace {

int OnDraw(void* widget, void*, void* data) {
    auto* state = static_cast<DrawnWatch::State*>(data);
    if (state->drawnInFrame < 0) {
        void* const clock = Toolkit<void* (*)(void*)>("gtk_widget_get_frame_clock")(widget);
        state->drawnInFrame = FrameCounter(clock);
    }
    return 0;  // the other handlers go on
}

// Keeps the frame clock running while the watch lasts, and sees the frame after the drawing.
int OnTick(void*, void* clock, void* data) {
    auto* state = static_cast<DrawnWatch::State*>(data);
    if (state->drawnInFrame >= 0 && FrameCounter(clock) > state->drawnInFrame) state->frameEnded = true;
    return 1;  // G_SOURCE_CONTINUE
}

void OnWindowGone(void* data, void*) { static_cast<DrawnWatch::State*>(data)->window = nullptr; }

}  // namespace

DrawnWatch::DrawnWatch(void* gtkWindow) : m_state(std::make_unique<State>()) {
    const auto connect =
        Toolkit<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data");
    if (gtkWindow == nullptr || connect == nullptr) return;
    m_state->window = gtkWindow;
    Toolkit<void (*)(void*, void (*)(void*, void*), void*)>("g_object_weak_ref")(gtkWindow, OnWindowGone,
                                                                                   m_state.get());
    constexpr int kConnectAfter = 1;  // G_CONNECT_AFTER: once the window's own drawing is done
    m_state->drawHandler =
        connect(gtkWindow, "draw", reinterpret_cast<void*>(&OnDraw), m_state.get(), nullptr, kConnectAfter);
    m_state->tick = Toolkit<unsigned (*)(void*, int (*)(void*, void*, void*), void*, void*)>(
        "gtk_widget_add_tick_callback")(gtkWindow, OnTick, m_state.get(), nullptr);
    Toolkit<void (*)(void*)>("gtk_widget_queue_draw")(gtkWindow);
}

DrawnWatch::~DrawnWatch() {
    void* const window = m_state->window;
    if (window == nullptr) return;
    Toolkit<void (*)(void*, unsigned)>("gtk_widget_remove_tick_callback")(window, m_state->tick);
    Toolkit<void (*)(void*, unsigned long)>("g_signal_handler_disconnect")(window, m_state->drawHandler);
    Toolkit<void (*)(void*, void (*)(void*, void*), void*)>("g_object_weak_unref")(window, OnWindowGone,
                                                                                     m_state.get());
}

void* DrawnWatch::Window() const { return m_state->window; }

bool DrawnWatch::Drawn() {
    if (!m_state->frameEnded) return false;
    if (!m_state->synced) {
        void* const display = Toolkit<void* (*)()>("gdk_display_get_default")();
        if (display != nullptr) Toolkit<void (*)(void*)>("gdk_display_sync")(display);
        m_state->synced = true;
    }
    return true;
}

void RunToolkitOnce() {
    if (wxTheApp == nullptr) return;
    wxTheApp->ProcessPendingEvents();
    if (wxTheApp->Yield(true)) return;
    // Inside a yield: one iteration of the main context, as that yield's loop would run it.
    const auto iterate = Toolkit<int (*)(void*, int)>("g_main_context_iteration");
    if (iterate != nullptr) iterate(nullptr, 0);
}

bool WaitUntilToolkitDrawn(int timeoutSeconds) {
    const auto toplevels = Toolkit<void* (*)()>("gtk_window_list_toplevels");
    if (toplevels == nullptr || wxTheApp == nullptr) return true;
    const auto length = Toolkit<unsigned (*)(void*)>("g_list_length");
    const auto nth = Toolkit<void* (*)(void*, unsigned)>("g_list_nth_data");
    const auto mapped = Toolkit<int (*)(void*)>("gtk_widget_get_mapped");
    std::vector<std::unique_ptr<DrawnWatch>> watches;
    void* const windows = toplevels();
    for (unsigned i = 0; i < length(windows); ++i) {
        if (mapped(nth(windows, i))) watches.push_back(std::make_unique<DrawnWatch>(nth(windows, i)));
    }
    Toolkit<void (*)(void*)>("g_list_free")(windows);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        bool all = true;
        for (const auto& watch : watches) {
            void* const window = watch->Window();
            all = all && (window == nullptr || !mapped(window) || watch->Drawn());
        }
        if (all) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        RunToolkitOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
