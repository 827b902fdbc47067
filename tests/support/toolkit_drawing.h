#pragma once
// Knowing that the toolkit has drawn a window, not merely mapped it. Under load a second or more can
// pass between a GTK window becoming visible and its first frame reaching the X server; a picture
// taken in between shows whatever lay under the window, or black. GTK is reached through the
// libraries the toolkit has loaded (its development headers are not among the project's packages);
// in a binary without GTK nothing is watched.

#include <memory>

// Watches one GTK window (GtkWindow*): queues a redraw of the whole window when made, and tells once a
// frame that drew it afterwards has ended and the X server has processed what it sent.
class DrawnWatch {
public:
    explicit DrawnWatch(void* gtkWindow);
    ~DrawnWatch();
    DrawnWatch(const DrawnWatch&) = delete;
    DrawnWatch& operator=(const DrawnWatch&) = delete;

    // The window watched; null once GTK has destroyed it.
    void* Window() const;
    // True once the window is drawn as described; the first true syncs with the X server.
    bool Drawn();

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// Runs one pass of the toolkit's main loop without blocking, also from inside a yield of the code
// under test (a test's timer), where the toolkit's own yield does nothing.
void RunToolkitOnce();

// Runs the toolkit until every mapped GTK window has drawn a frame begun after the call and the X
// server has processed it; false when that did not happen within `timeoutSeconds`.
bool WaitUntilToolkitDrawn(int timeoutSeconds = 60);
