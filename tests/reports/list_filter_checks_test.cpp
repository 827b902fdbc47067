// The date-order check and the large-list question of the list filters.

#include <gtest/gtest.h>

#include "reports/list_filter_checks.h"
#include "support/recording_report_host.h"

namespace {

// Turns the UTF-8 literals with Polish letters into wxString values for comparison.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

TEST(CheckDateOrder, RefusesAStartAfterTheEnd) {
    const wxDateTime first(1, wxDateTime::Jan, 2024), second(2, wxDateTime::Jan, 2024);
    RecordingReportHost host;
    // Equal dates and dates in order pass without any message. Only a start after the end is
    // refused, and it shows exactly one error.
    EXPECT_TRUE(CheckDateOrder(first, first, host));
    EXPECT_TRUE(CheckDateOrder(first, second, host));
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(CheckDateOrder(second, first, host));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].message, Utf8("Błędna kolejność daty początkowej i końcowej"));
    EXPECT_EQ(host.shown[0].caption, Utf8("Błąd"));
    EXPECT_EQ(host.shown[0].style, wxOK | wxICON_ERROR);
}

TEST(LargeListQuestion, CarriesTheCountBeyondThirtyTwoBits) {
    // 4294967296 is 2^32, one more than a 32-bit unsigned count can hold, so the full number must
    // appear at the end of the question.
    EXPECT_TRUE(LargeListQuestion(4294967296LL).EndsWith(Utf8(" Ilość pozycji: 4294967296")));
    EXPECT_TRUE(LargeListQuestion(100001).StartsWith(Utf8("UWAGA: Całkowita ilość pozycji do pokazania przekracza "
                                                          "100000. Czy na pewno")));
}

}  // namespace
