// The device kind to report-totals layout table, written out independently of the decoder: the
// test-medium writer picks its layout with the decoder's own function, so a wrong entry would
// round-trip unnoticed through every decoding test.
#include <gtest/gtest.h>

#include "medium/filedecoder.h"

TEST(ReportTotalsLayout, EveryDeviceKindFromMinusTwoTo47) {
    constexpr int kNone = -1;
    // Index = device kind + 2.
    const int expected[] = {
        kNone, 0, 0,                             // -2, -1, 0
        1, kNone, 2, 3, kNone, kNone, kNone,     // 1 to 7
        kNone, 2, kNone, kNone, 4, 4,            // 8 to 13
        5, 5, 5, 5, 5, 5,                        // 14 to 19
        4, 5, 5, 4, 4, 5, 5, kNone, 4, 4,        // 20 to 29
        5, 5, 5, 5, 4, 4, 5, 5, 4, kNone,        // 30 to 39
        kNone, 4, 5, 5, 5, 5, kNone, kNone,      // 40 to 47
    };
    static_assert(std::size(expected) == 50);
    for (int kind = -2; kind <= 47; ++kind)
        EXPECT_EQ(ReportTotalsLayout(kind), expected[kind + 2]) << "device kind " << kind;
}
