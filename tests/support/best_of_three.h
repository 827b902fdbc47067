#pragma once
// BestOfThree: the benchmarks' timing, the seconds of the fastest of three runs of a piece of work
// (the first run warms caches and allocators, the fastest is the least disturbed by the machine).

#include <algorithm>
#include <chrono>
#include <functional>

inline double BestOfThree(const std::function<void()>& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
