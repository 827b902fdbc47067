// Tests of the packed-decimal amounts: tables of cases for each operation (signs, carries across
// every byte, overflow, rounding, non-digit bytes) and a check against 64-bit integers on random
// values.

#include "medium/bcd.h"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// Amounts written as their digits, most significant first ("000000012345"); shorter texts are
// padded with leading zeros.
template <std::size_t N>
std::array<std::uint8_t, N> FromDigits(std::string digits) {
    // Pads to 2N digits, so a 6-byte amount from "12345" becomes "000000012345" before packing.
    digits.insert(0, 2 * N - digits.size(), '0');
    std::array<std::uint8_t, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = static_cast<std::uint8_t>((digits[2 * i] - '0') << 4 | (digits[2 * i + 1] - '0'));
    return a;
}
// A 6-byte amount holds 12 digits and a 12-byte amount holds 24. Both are read as ten's
// complement, so a leading digit of 5 or more means negative.
BcdAmount A6(const std::string& digits) { return FromDigits<6>(digits); }
BcdWideAmount A12(const std::string& digits) { return FromDigits<12>(digits); }

template <std::size_t N>
std::string Digits(const std::array<std::uint8_t, N>& a) {
    // Hex characters let non-digit half-bytes show up as A to F in expectations, instead of being
    // folded into digits.
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : a) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

// Reference conversions through 64-bit integers (tests only): ten's complement built from the
// nine's complement of |x| - 1, independently of the code under test.
BcdWideAmount WideFromInt(std::int64_t x) {
    if (x >= 0) return A12(std::to_string(x));
    // Negating x + 1 instead of x keeps the most negative int64 from overflowing. For x = -1 the
    // text is "0", which pads to 24 zeros and then turns into 24 nines.
    std::string d = std::to_string(-(x + 1));
    d.insert(0, 24 - d.size(), '0');
    // Nine's complement, digit by digit: 9 - d.
    for (char& c : d) c = static_cast<char>('9' - c + '0');
    return A12(d);
}

std::int64_t IntFromWide(const BcdWideAmount& a) {
    const std::string d = Digits(a);
    // Same sign rule as the code under test: a leading digit of 5 to 9 marks a negative amount.
    const bool negative = d[0] >= '5';
    std::uint64_t v = 0;
    for (char c : d) v = v * 10 + static_cast<std::uint64_t>(negative ? '9' - c : c - '0');
    return negative ? -static_cast<std::int64_t>(v) - 1 : static_cast<std::int64_t>(v);
}

std::string Format6(const BcdAmount& a, int fraction = 2) {
    char text[kBcdFormat6Size];
    // A non-zero return counts as a test failure. The text is then copied out up to its
    // terminating NUL.
    EXPECT_EQ(BcdFormat6(text, a.data(), fraction), 0);
    return text;
}
std::string Format12(const BcdWideAmount& a, int fraction = 2) {
    char text[kBcdFormat12Size];
    EXPECT_EQ(BcdFormat12(text, a.data(), fraction), 0);
    return text;
}

// Formatting tests use the separator of the main window and put the start-up NUL back.
class BcdTest : public ::testing::Test {
protected:
    // Every test on this fixture formats with a comma.
    void SetUp() override { BcdSetDecimalSeparator(','); }
    // Putting NUL back leaves plain TEST cases, such as NulSeparatorEndsTextAfterIntegerDigits,
    // with the separator those cases expect.
    void TearDown() override { BcdSetDecimalSeparator('\0'); }
};

// Twenty-four nines is -1 as a 12-byte amount.
const std::string kMinusOne12(24, '9');

}  // namespace

TEST_F(BcdTest, FormatsSignsDigitsAndSeparator) {
    EXPECT_EQ(Format6(A6("12345")), "123,45");
    // 10^12 - 12345 = 999999987655, the ten's complement of 12345 in 12 digits.
    EXPECT_EQ(Format6(A6("999999987655")), "-123,45");
    EXPECT_EQ(Format6(A6("0")), "0,00");
    EXPECT_EQ(Format6(A6("5")), "0,05");
    EXPECT_EQ(Format6(A6("999999999999")), "-0,01");
    // 500000000000 stands for -(10^12 - 5·10^11) = -5·10^11 hundredths.
    EXPECT_EQ(Format6(A6("500000000000")), "-5000000000,00");  // most negative value
    EXPECT_EQ(Format6(A6("499999999999")), "4999999999,99");
    EXPECT_EQ(Format6(A6("12345"), 0), "12345");
    // A fraction of 12 makes every digit a fraction digit, so the text starts with "0," and keeps
    // all twelve digits.
    EXPECT_EQ(Format6(A6("12345"), 12), "0,000000012345");
    // Sign, "0", separator and 12 digits make 15 characters, which kBcdFormat6Size must hold
    // together with the terminator.
    EXPECT_EQ(Format6(A6("999999999999"), 12), "-0,000000000001");  // the longest text of 6 bytes
    // 9·10^23 reads as -(10^24 - 9·10^23) = -10^23 hundredths, which is -10^21.
    EXPECT_EQ(Format12(A12("900000000000000000000000")), "-1000000000000000000000,00");
    EXPECT_EQ(Format12(A12("400000000000000000000001")), "4000000000000000000000,01");
    EXPECT_EQ(Format12(WideFromInt(-100)), "-1,00");
    // Changed for this test only; TearDown resets it.
    BcdSetDecimalSeparator('.');
    EXPECT_EQ(Format6(A6("12345")), "123.45");
}

TEST(Bcd, NulSeparatorEndsTextAfterIntegerDigits) {
    char text[kBcdFormat6Size];
    const BcdAmount a = A6("12345");
    // The separator is NUL here, so the text stops where the separator would go. Only the integer
    // digits of 123,45 remain.
    BcdFormat6(text, a.data(), 2);
    EXPECT_STREQ(text, "123");
}

TEST(Bcd, AddSubtractCarryAcrossEveryByte) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    } cases[] = {
        {"0", "0", "0", "0"},
        {"999999999999999999999999", "1", "0", "999999999999999999999998"},  // -1 + 1, -1 - 1
        {"1", "999999999999999999999999", "0", "2"},
        {"99999999999999999999999", "1", "100000000000000000000000", "99999999999999999999998"},
        {"0", "1", "1", "999999999999999999999999"},  // borrow through all 12 bytes
        {"500000000000000000000000", "500000000000000000000000", "0", "0"},  // carry out dropped
        {"123456789012345678901234", "876543210987654321098766", "0",
         "246913578024691357802468"},
        {"5050", "4950", "10000", "100"},
    };
    // Each row checks a + b and a - b modulo 10^24, with the carry out of the top digit discarded.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // Both results start as copies of a, because BcdAdd12 and BcdSubtract12 write into their
        // first operand.
        BcdWideAmount sum = A12(c.a), difference = A12(c.a);
        const BcdWideAmount b = A12(c.b);
        BcdAdd12(sum.data(), b.data());
        BcdSubtract12(difference.data(), b.data());
        EXPECT_EQ(Digits(sum), Digits(A12(c.sum)));
        EXPECT_EQ(Digits(difference), Digits(A12(c.difference)));
    }
    BcdWideAmount a = A12(kMinusOne12);
    const BcdWideAmount one = A12("1");
    // -1 + 1 wraps from all nines to all zeros.
    BcdAdd12(a.data(), one.data());
    EXPECT_TRUE(BcdIsZero12(a.data()));

    BcdAmount zero6 = A6("0");
    const BcdAmount one6 = A6("1");
    // 0 - 1 borrows through all 6 bytes and gives -1 as 12 nines.
    BcdSubtract6(zero6.data(), one6.data());
    EXPECT_EQ(Digits(zero6), "999999999999");

    BcdWideAmount nines = A12("99999999999999999999999");
    // Twenty-three nines plus 1 carries into the top digit. The result, 10^23, has a leading 1 and
    // so stays positive.
    BcdIncrement12(nines.data());
    EXPECT_EQ(Digits(nines), "100000000000000000000000");
    BcdWideAmount all = A12(kMinusOne12);
    BcdIncrement12(all.data());
    EXPECT_TRUE(BcdIsZero12(all.data()));
    BcdWideAmount aliased = A12("4711");
    // The destination also serves as the addend, and the result is still 4711 + 4711 = 9422.
    BcdAdd12(aliased.data(), aliased.data());
    EXPECT_EQ(IntFromWide(aliased), 9422);
}

TEST(Bcd, CompareOrdersSignedValues) {
    struct Case {
        std::int64_t a, b;
        int expected;
    } cases[] = {
        {-1, 1, -1}, {1, -1, 1}, {5, 5, 0}, {-5, -5, 0}, {-2, -1, -1}, {-1, -2, 1},
        {100, 99, 1}, {0, -1, 1}, {-100000000000000000, 99999999999999999, -1},
    };
    for (const Case& c : cases) {
        const BcdWideAmount a = WideFromInt(c.a), b = WideFromInt(c.b);
        // The result is -1, 0 or 1, compared by signed value and not by raw digits.
        EXPECT_EQ(BcdCompare12(a.data(), b.data()), c.expected) << c.a << " vs " << c.b;
    }
    const BcdWideAmount minusOne = A12(kMinusOne12), seven = A12("7"), zero = A12("0");
    // A null second operand compares against zero, which works as a sign test: -1 gives -1, 7
    // gives 1, 0 gives 0.
    EXPECT_EQ(BcdCompare12(minusOne.data(), nullptr), -1);
    EXPECT_EQ(BcdCompare12(seven.data(), nullptr), 1);
    EXPECT_EQ(BcdCompare12(zero.data(), nullptr), 0);
    // The leading digit decides the sign: 5 and above is negative.
    const BcdWideAmount big = A12("499999999999999999999999"), small = A12("500000000000000000000000");
    // 499…9 is the largest positive amount and 500…0 the most negative, so the bigger raw digits
    // compare lower.
    EXPECT_EQ(BcdCompare12(big.data(), small.data()), 1);
}

TEST(Bcd, WidenAndNarrowKeepTheSign) {
    BcdWideAmount wide{};
    const BcdAmount minusOne = A6("999999999999");
    // Widening copies the sign into the new top 12 digits: nines for negative, zeros for positive.
    BcdWiden6To12(wide.data(), minusOne.data());
    EXPECT_EQ(Digits(wide), kMinusOne12);
    BcdAmount narrow = A6("123");
    // Returns 0 when the wide value fits; the output then gets the low 12 digits.
    EXPECT_EQ(BcdNarrow12To6(narrow.data(), wide.data()), 0);
    EXPECT_EQ(Digits(narrow), "999999999999");

    const BcdAmount positive = A6("499999999999");
    BcdWiden6To12(wide.data(), positive.data());
    EXPECT_EQ(Digits(wide), "000000000000499999999999");

    struct Case {
        const char* wide;
        int result;
    } cases[] = {
        {"000000000001000000000000", 1},  // 10^12
        {"000000000000500000000000", 1},  // positive, but negative once narrowed
        {"999999999999499999999999", 1},  // negative, but positive once narrowed
        {"999999999999500000000000", 0},
        {"000000000000499999999999", 0},
        {"990000000000000000000000", 1},
    };
    // Narrowing fails (returns 1) whenever the top 12 digits are not the sign extension of the low
    // 12. For example, 999999999999499999999999 is -500000000001, which is below the 6-byte range.
    for (const Case& c : cases) {
        BcdAmount out = A6("777");
        const BcdWideAmount in = A12(c.wide);
        EXPECT_EQ(BcdNarrow12To6(out.data(), in.data()), c.result) << c.wide;
        // On failure the output keeps its earlier 777; on success it holds the low 12 digits.
        EXPECT_EQ(Digits(out), c.result ? "000000000777" : std::string(c.wide).substr(12)) << c.wide;
    }
}

TEST(Bcd, PowerOfTenAndRate) {
    BcdWideAmount p{};
    // Writes 10^k and returns 0 for k from 0 to 23.
    ASSERT_EQ(BcdPowerOfTen12(p.data(), 0), 0);
    EXPECT_EQ(Digits(p), "000000000000000000000001");
    ASSERT_EQ(BcdPowerOfTen12(p.data(), 23), 0);
    // For k = 23 the single 1 lands in the high half-byte of the first byte.
    EXPECT_EQ(p[0], 0x10);
    EXPECT_EQ(Digits(p), "100000000000000000000000");
    ASSERT_EQ(BcdPowerOfTen12(p.data(), 4), 0);
    EXPECT_EQ(IntFromWide(p), 10000);
    // 10^24 needs 25 digits, so the call returns 1 and the earlier 10^4 stays in place.
    EXPECT_EQ(BcdPowerOfTen12(p.data(), 24), 1);
    EXPECT_EQ(IntFromWide(p), 10000);

    BcdAmount rate{};
    // The four half-bytes of the 16-bit rate become the four lowest digits: 0x2300 gives 2300.
    BcdFromRate(rate.data(), 0x2300);
    EXPECT_EQ(Digits(rate), "000000002300");
    BcdFromRate(rate.data(), 0x0005);
    EXPECT_EQ(Digits(rate), "000000000005");
}

TEST(Bcd, MultiplyDropsDigitsBeyondTwentyFour) {
    struct Case {
        std::int64_t a, b;
    } cases[] = {{0, 12345}, {99, 99}, {-1, -1}, {-123, 456}, {999999999, 999999999},
                 {100000000, -100000000}};
    for (const Case& c : cases) {
        const BcdWideAmount a = WideFromInt(c.a), b = WideFromInt(c.b);
        // Preset to 5, so a stale value would show if the product were not fully written.
        BcdWideAmount out = A12("5");
        BcdMultiply12(out.data(), a.data(), b.data());
        // Operands of at most nine digits keep every product within int64 and within 24 digits.
        EXPECT_EQ(IntFromWide(out), c.a * c.b) << c.a << " x " << c.b;
    }
    BcdWideAmount tenTo12{};
    BcdPowerOfTen12(tenTo12.data(), 12);
    BcdWideAmount out{};
    // 10^12 × 10^12 = 10^24, whose only non-zero digit is the 25th, so nothing is left.
    BcdMultiply12(out.data(), tenTo12.data(), tenTo12.data());
    EXPECT_TRUE(BcdIsZero12(out.data()));
    // 10^23 x 11 keeps only the low 24 digits: 1 followed by 23 zeros.
    BcdWideAmount big{}, eleven = A12("11");
    BcdPowerOfTen12(big.data(), 23);
    // The output is also the first operand.
    BcdMultiply12(big.data(), big.data(), eleven.data());
    EXPECT_EQ(Digits(big), "100000000000000000000000");
}

TEST(Bcd, DivideWithRemainders) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
        const char* remainder;
    } cases[] = {
        {"100", "7", "14", "2"},
        {"7", "100", "0", "7"},
        {"0", "5", "0", "0"},
        {"999999999999999999999999", "1", "999999999999999999999999", "0"},  // 24 digits as unsigned
        {"499999999999999999999999", "3", "166666666666666666666666", "1"},
        {"499999999999999999999999", "499999999999999999999999", "1", "0"},
        {"400000000000000000000000", "9", "44444444444444444444444", "4"},
        {"123456789012345678901234", "987654321", "124999998873437", "493729957"},
        {"1000000", "1000", "1000", "0"},
        {"12", "0", "0", "12"},  // zero divisor: never loops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const BcdWideAmount a = A12(c.a), b = A12(c.b);
        // Both outputs are preset to 3 so that every case shows them overwritten.
        BcdWideAmount q = A12("3"), r = A12("3");
        // Operands are taken as unsigned 24-digit values; the row of all nines divides as 10^24 -
        // 1, not as -1. A zero divisor gives quotient 0 and the dividend as remainder.
        BcdDivide12(q.data(), a.data(), b.data(), r.data());
        EXPECT_EQ(Digits(q), Digits(A12(c.quotient)));
        EXPECT_EQ(Digits(r), Digits(A12(c.remainder)));
    }
    BcdWideAmount inPlace = A12("100"), divisor = A12("7");
    // Quotient shares storage with the dividend and remainder with the divisor, yet 100 / 7 still
    // gives 14 remainder 2.
    BcdDivide12(inPlace.data(), inPlace.data(), divisor.data(), divisor.data());
    EXPECT_EQ(IntFromWide(inPlace), 14);
    EXPECT_EQ(IntFromWide(divisor), 2);
}

TEST(Bcd, DivideRoundedHalfUp) {
    struct Case {
        std::int64_t a, b, expected;
    } cases[] = {{5, 10, 1}, {4, 10, 0}, {15, 10, 2}, {14, 10, 1}, {1, 3, 0}, {2, 3, 1},
                 {0, 7, 0}, {499999999999 * 2, 2, 499999999999}, {2484000, 12300, 202}};
    for (const Case& c : cases) {
        const BcdWideAmount a = WideFromInt(c.a), b = WideFromInt(c.b);
        BcdAmount out{};
        // Returns 0 and writes a 6-byte result rounded half up: 2484000 / 12300 = 201.95 gives
        // 202.
        ASSERT_EQ(BcdDivideRounded(out.data(), a.data(), b.data()), 0) << c.a << " / " << c.b;
        BcdWideAmount wide{};
        BcdWiden6To12(wide.data(), out.data());
        EXPECT_EQ(IntFromWide(wide), c.expected) << c.a << " / " << c.b;
    }
    BcdAmount out = A6("42");
    const BcdWideAmount tooBig = A12("1000000000000"), one = A12("1"), zero = A12("0");
    // 10^12 exceeds the largest 6-byte amount, 499999999999, so the call returns 1. A zero divisor
    // also returns 1. Neither failure touches the 42 already in out.
    EXPECT_EQ(BcdDivideRounded(out.data(), tooBig.data(), one.data()), 1);
    EXPECT_EQ(BcdDivideRounded(out.data(), one.data(), zero.data()), 1);
    EXPECT_EQ(Digits(out), "000000000042");
}

TEST_F(BcdTest, SplitGrossAmountIntoVatAndNet) {
    struct Case {
        const char* gross;
        std::uint16_t rate;
        const char* vat;
        const char* net;
    } cases[] = {
        {"12300", 0x2300, "23,00", "100,00"},
        {"1000", 0x0800, "0,74", "9,26"},
        {"1080", 0x2300, "2,02", "8,78"},
        {"1000", kVatRateExempt, "0,00", "10,00"},
        {"1000", 0x0000, "0,00", "10,00"},
        {"1", 0x2300, "0,00", "0,01"},      // 0.187 rounds down
        {"3", 0x2300, "0,01", "0,02"},      // 0.561 rounds up
        {"0", 0x0500, "0,00", "0,00"},
        {"499999999999", 0x2300, "934959349,59", "4065040650,40"},  // the largest gross
    };
    // Rates are four digits with two implied decimals, so 0x2300 is 23.00 percent. Each row fits
    // VAT = gross × rate / (100 + rate), rounded half up, with net = gross − VAT. Example: 1080 ×
    // 23 / 123 = 201.95, so VAT is 2,02 and net is 10,80 − 2,02 = 8,78.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gross) + " at " + std::to_string(c.rate));
        const BcdWideAmount gross = A12(c.gross);
        // The preset 99 ensures that a VAT of zero is really written.
        BcdAmount vat = A6("99"), net = A6("99");
        SplitGrossAmount(vat.data(), net.data(), gross.data(), c.rate);
        EXPECT_EQ(Format6(vat), c.vat);
        EXPECT_EQ(Format6(net), c.net);
        BcdAmount onlyNet{};
        // A null output skips that part. The other part must still match the full call.
        SplitGrossAmount(nullptr, onlyNet.data(), gross.data(), c.rate);
        EXPECT_EQ(onlyNet, net);
        BcdAmount onlyVat{};
        SplitGrossAmount(onlyVat.data(), nullptr, gross.data(), c.rate);
        EXPECT_EQ(onlyVat, vat);
    }
}

TEST_F(BcdTest, NonDigitHalfBytesCountAsZero) {
    // The 0xFF of an inactive VAT slot reaches the arithmetic as a rate.
    BcdAmount rate{};
    // A rate made only of non-digit half-bytes reads as zero, so the product comes out zero.
    BcdFromRate(rate.data(), kVatRateInactive);
    BcdWideAmount wideRate{};
    BcdWiden6To12(wideRate.data(), rate.data());
    const BcdWideAmount gross = A12("1000");
    BcdWideAmount product{};
    BcdMultiply12(product.data(), gross.data(), wideRate.data());
    EXPECT_TRUE(BcdIsZero12(product.data()));

    BcdWideAmount a{};
    a.fill(0xFF);
    const BcdWideAmount one = A12("1");
    // Twenty-four non-digit half-bytes read as zero, and the sum is written back as proper digits.
    BcdAdd12(a.data(), one.data());
    EXPECT_EQ(Digits(a), "000000000000000000000001");

    BcdWideAmount mixed = A12("0");
    mixed[11] = 0x1A;  // digits 1 and (A read as) 0
    BcdAdd12(mixed.data(), one.data());
    // 0x1A reads as 10, and 10 + 1 = 11.
    EXPECT_EQ(IntFromWide(mixed), 11);

    BcdWideAmount q{}, r{}, junk{};
    junk.fill(0xAB);
    BcdDivide12(q.data(), one.data(), junk.data(), r.data());  // divisor reads as zero
    EXPECT_TRUE(BcdIsZero12(q.data()));
    BcdAmount inactive{};
    inactive.fill(0xFF);
    EXPECT_EQ(Format6(inactive), "0,00");  // no sign appears from a non-digit
    BcdWideAmount wide{};
    BcdWiden6To12(wide.data(), inactive.data());
    // A leading non-digit half-byte does not count as a sign digit, so the widened value is zero
    // and not negative.
    EXPECT_EQ(BcdCompare12(wide.data(), nullptr), 0);
    EXPECT_TRUE(BcdIsZero12(wide.data()));
}

TEST_F(BcdTest, AgreesWithIntegerArithmeticOnRandomValues) {
    // A fixed seed makes any failure reproduce with the same values.
    std::mt19937_64 random(20240501);
    // Mixed magnitudes, so that short and long operands and carries across many bytes all occur.
    auto value = [&](std::int64_t limit) {
        // Magnitudes run from 1 to 18 digits, then get capped at limit.
        const int digits = static_cast<int>(random() % 18) + 1;
        std::int64_t bound = 1;
        for (int i = 0; i < digits; ++i) bound *= 10;
        if (bound > limit) bound = limit;
        // v lies in [0, bound), so zero can occur.
        const std::int64_t v = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(bound));
        return random() % 2 ? v : -v;
    };
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes below 4·10^17 keep x + y and x − y within int64.
        const std::int64_t x = value(400000000000000000), y = value(400000000000000000);
        const BcdWideAmount a = WideFromInt(x), b = WideFromInt(y);
        BcdWideAmount sum = a, difference = a;
        BcdAdd12(sum.data(), b.data());
        BcdSubtract12(difference.data(), b.data());
        ASSERT_EQ(IntFromWide(sum), x + y) << x << " + " << y;
        ASSERT_EQ(IntFromWide(difference), x - y) << x << " - " << y;
        ASSERT_EQ(BcdCompare12(a.data(), b.data()), (x > y) - (x < y)) << x << " ? " << y;

        // Magnitudes below 10^9 keep m × n below 10^18.
        const std::int64_t m = value(1000000000), n = value(1000000000);
        const BcdWideAmount ma = WideFromInt(m), mb = WideFromInt(n);
        BcdWideAmount product{};
        BcdMultiply12(product.data(), ma.data(), mb.data());
        ASSERT_EQ(IntFromWide(product), m * n) << m << " x " << n;

        // Division is checked only on magnitudes, because BcdDivide12 reads its operands as
        // unsigned.
        const std::int64_t dividend = x < 0 ? -x : x;
        std::int64_t divisor = y < 0 ? -y : y;
        // A zero divisor becomes 1, because int64 division by zero is undefined.
        if (divisor == 0) divisor = 1;
        const BcdWideAmount da = WideFromInt(dividend), db = WideFromInt(divisor);
        BcdWideAmount q{}, r{};
        BcdDivide12(q.data(), da.data(), db.data(), r.data());
        ASSERT_EQ(IntFromWide(q), dividend / divisor) << dividend << " / " << divisor;
        ASSERT_EQ(IntFromWide(r), dividend % divisor) << dividend << " % " << divisor;

        const std::int64_t magnitude = x < 0 ? -x : x;
        const std::string digits = std::to_string(magnitude);
        // Padding to at least three digits always leaves an integer digit before the separator: 5
        // becomes "005", which is written "0,05".
        const std::string padded = std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
        const std::string expected = (x < 0 ? "-" : "") + padded.substr(0, padded.size() - 2) + "," +
                                     padded.substr(padded.size() - 2);
        ASSERT_EQ(Format12(a), expected);
        // Every digit a fraction digit: the longest text, "-0," and 24 digits in the documented size.
        const std::string allFraction = (x < 0 ? "-0," : "0,") + std::string(24 - digits.size(), '0') + digits;
        ASSERT_EQ(Format12(a, 24), allFraction);
    }
}
