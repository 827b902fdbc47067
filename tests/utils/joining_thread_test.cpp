#include "utils/joining_thread.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

// A scope left by an exception while the work runs: the work is asked to stop and joined, and the
// exception reaches the caller (a bare std::thread would end the program here).
TEST(JoiningThread, AnExceptionOnTheWayStopsAndJoinsTheWork) {
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    EXPECT_THROW(
        {
            JoiningThread thread(
                [&] {
                    started = true;
                    while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ended = true;
                },
                [&] { stop = true; });
            while (!started.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw std::runtime_error("the caller failed");
        },
        std::runtime_error);
    EXPECT_TRUE(ended.load());
}

TEST(JoiningThread, JoinHandsOverWhatTheWorkThrew) {
    JoiningThread failing([] { throw std::runtime_error("disk full"); }, nullptr);
    const std::exception_ptr error = failing.Join();
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    JoiningThread fine([] {}, nullptr);
    EXPECT_FALSE(fine.Join());
}
