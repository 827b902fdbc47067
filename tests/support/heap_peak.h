#pragma once
// HeapPeak: the most memory the program's own allocations (operator new) held at once during one
// call, above what they held when it began. Linking this file replaces the global operator new and
// delete of the program with counting ones; they count every thread, so measure on a quiet process.
// It serves the memory bounds of hostile input (a test and a fuzz target), where an address-space
// limit cannot be used because the sanitizers reserve terabytes of it.

#include <cstddef>
#include <functional>

std::size_t HeapPeakOf(const std::function<void()>& work);
