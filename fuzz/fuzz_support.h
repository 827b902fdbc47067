#pragma once
// What every fuzz target shares: the program's locale and wxWidgets set up once, logging off (the
// decoder logs a warning for every sale item without its printed line, which would flood the run),
// and the check that stops the run on a broken property.

#include <cstdlib>

void InitializeFuzzing();

// Aborts unless condition holds, so that the fuzzer reports the input that broke it.
inline void Check(bool condition) {
    if (!condition) std::abort();
}
