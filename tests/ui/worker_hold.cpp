// WorkerHold: the worker looks at its release every millisecond.
#include "ui/worker_hold.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

// Long enough for any step on a loaded machine; a step that has not come by then never will.
constexpr std::chrono::minutes kStepOverdue{3};

}  // namespace

void WorkerHold::Wait(const std::function<bool()>& released) {
    m_reachedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    while (!released() && !m_letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_waitEnded = true;
}

bool WorkerHold::GaveUpOnStep(const std::string& what) {
    const auto reached = m_reachedAt.load();
    if (reached == 0 || m_waitEnded || m_letGo ||
        std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(reached) <
            kStepOverdue) {
        return false;
    }
    ADD_FAILURE() << what << " after minutes: the test lets the held worker go";
    m_letGo = true;
    return true;
}
