#pragma once
// A worker held at a known point until the test's own step lets it go. The worker calls Wait() there
// with the condition its step brings about (its stop asked for, as "Przerwij" does); no timer lets
// it go, so a slow machine can never pass the point unseen. Should the step not come, the step's
// look-out gives up through GaveUpOnStep(), which fails the test saying so, instead of leaving the
// run to hang.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

class WorkerHold {
public:
    // Worker thread: the point is reached; waits until `released` holds or the test gave up.
    void Wait(const std::function<bool()>& released);

    // The worker waits at the point (or has waited there).
    bool Reached() const { return m_reachedAt.load() != 0; }
    // Main thread: once the worker has waited minutes for the step, fails the test with `what` (what
    // did not happen) and lets the worker go; true then.
    bool GaveUpOnStep(const std::string& what);

private:
    std::atomic<std::chrono::steady_clock::rep> m_reachedAt{0};
    std::atomic<bool> m_letGo{false};
    std::atomic<bool> m_waitEnded{false};
};
