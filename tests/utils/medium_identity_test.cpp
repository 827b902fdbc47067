#include "utils/medium_identity.h"

#include <gtest/gtest.h>

TEST(MediumIdentity, FormatUniqueNumber) {
    struct Case {
        const char* number;
        int kind;
        const char* expected;
    } cases[] = {
        {"10", 12, "0000000032"},
        {"10", 0, "10"},
        {"10", 11, "10"},
        {"10.2", 12, "2 0000000032"},
        {"10.2", 0, "2 10"},
        {"", 12, "0000000000"},
        {"10", 256, "10"},
        {"VVVV", 45, "0001048575"},
        {"ABC12345", 14, "355812314245"},  // more than 10 digits stay whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUniqueNumber(c.number, c.kind), c.expected) << c.number << " kind " << c.kind;
    }
}

TEST(MediumIdentity, ParseBase32AndZeroPadding) {
    EXPECT_EQ(ParseBase32("V"), 31u);
    EXPECT_EQ(ParseBase32("10 "), 32u);
    EXPECT_EQ(ParseBase32("A0"), 320u);
    EXPECT_EQ(ParseBase32(""), 0u);
    EXPECT_NE(ParseBase32("a"), 10u);  // lower case is not folded
    EXPECT_EQ(ParseBase32("VVVVVVVVVVVVV"), 0xFFFFFFFFFFFFFFFFu);  // 65 bits wrap

    EXPECT_EQ(FormatZeroPadded(0, 0), "");
    EXPECT_EQ(FormatZeroPadded(0, 3), "000");
    EXPECT_EQ(FormatZeroPadded(123, 2), "123");
    EXPECT_EQ(FormatZeroPadded(123, 5), "00123");
    EXPECT_EQ(FormatZeroPadded(18446744073709551615u, 0), "18446744073709551615");
}

TEST(MediumIdentity, DeviceKindGroup) {
    struct Case {
        int kind, group;
    } cases[] = {{-1, 0}, {0, 0},  {11, 0}, {12, 1},  {25, 1},  {26, 3},  {27, 0},  {28, 1},
                 {30, 1}, {31, 3}, {32, 9}, {33, 11}, {34, 13}, {36, 11}, {37, 9},  {39, 13},
                 {42, 9}, {44, 9}, {45, 13}, {46, 0}, {256, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceKindGroup(c.kind), c.group) << "kind " << c.kind;
    }
}

TEST(MediumIdentity, LongDailyReportsBelongTo12To26And28To45) {
    for (int kind : {-1, 0, 1, 4, 11, 27, 46, 256}) EXPECT_FALSE(HasLongDailyReports(kind)) << "kind " << kind;
    for (int kind : {12, 20, 26, 28, 34, 45}) EXPECT_TRUE(HasLongDailyReports(kind)) << "kind " << kind;
}

TEST(MediumIdentity, StateTexts) {
    EXPECT_EQ(VolumeStateText(0, true), "Otwarty");
    EXPECT_EQ(VolumeStateText(1, false), wxString::FromUTF8("Zamknięty"));
    EXPECT_EQ(VolumeStateText(1, true), "Zamk.");
    EXPECT_EQ(VolumeStateText(2, false), "Zamk. Awaryjnie");
    EXPECT_EQ(VolumeStateText(2, true), "Zamk. Awar.");
    EXPECT_EQ(VolumeStateText(3, false), "");
    EXPECT_EQ(CacheStateText(0, true), wxString::FromUTF8("Nieładowany"));
    EXPECT_EQ(CacheStateText(1, false), wxString::FromUTF8("Załadowany"));
    EXPECT_EQ(CacheStateText(2, false), wxString::FromUTF8("Dane częściowe"));
    EXPECT_EQ(CacheStateText(2, true), wxString::FromUTF8("Dane częśc."));
    EXPECT_EQ(CacheStateText(-1, true), "");
}
