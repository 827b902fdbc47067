// The packed-decimal amount functions against a model in 128-bit integers: two amounts from the
// input (half-bytes above 9 read as 0, as the functions read them) go through every operation and
// each result must equal the model's, including the text of every number of fraction digits.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "medium/bcd.h"

namespace {

using Int = __int128;

// Computes 10^n by repeated multiplication; the largest power used here, 10^24, still fits the
// 128-bit integer.
Int Pow10(int n) {
    Int value = 1;
    while (n-- > 0) value *= 10;
    return value;
}

// Counts half-bytes from the most significant. An even index takes the high half of byte index/2
// and an odd index the low half, so byte 0x4F gives 4 at index 0 and 15 at index 1, which is read
// as 0.
int Digit(const std::uint8_t* a, int index) {
    const int nibble = index % 2 == 0 ? a[index / 2] >> 4 : a[index / 2] & 0x0F;
    return nibble > 9 ? 0 : nibble;
}

// The digits of a (width bytes) as an unsigned number.
Int Unsigned(const std::uint8_t* a, int width) {
    Int value = 0;
    // Reads 2 x width digits, most significant first, so 12 bytes give a number below 10^24.
    for (int i = 0; i < 2 * width; ++i) value = value * 10 + Digit(a, i);
    return value;
}

// The ten's complement value of a.
Int Signed(const std::uint8_t* a, int width) {
    const Int value = Unsigned(a, width);
    // A leading digit of 5 or more marks a negative amount in ten's complement; with one byte,
    // 0x95 reads 95 - 100 = -5.
    return Digit(a, 0) >= 5 ? value - Pow10(2 * width) : value;
}

// v modulo 10^(2 x width), as the signed value of that many digits.
Int Wrap(Int v, int width) {
    const Int modulus = Pow10(2 * width);
    // C++ % keeps the sign of v, so a negative remainder is moved up by one modulus before values
    // from half the modulus upward are turned negative. With width 1, -130 becomes -30, then 70,
    // then -30.
    v %= modulus;
    if (v < 0) v += modulus;
    return v >= modulus / 2 ? v - modulus : v;
}

int Sign(Int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

std::string Decimal(Int v) {
    std::string digits;
    // The do-while gives "0" for zero; v must not be negative.
    do {
        digits.insert(digits.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v > 0);
    return digits;
}

// The text BcdFormat gives for value with fraction digits and the separator '.'.
std::string Formatted(Int value, int fractionDigits) {
    const Int magnitude = value < 0 ? -value : value;
    std::string text = value < 0 ? "-" : "";
    // For -1234 with 2 fraction digits this gives "-12.34". For 5 with 3 digits the fraction "5"
    // is padded to "0.005".
    text += Decimal(magnitude / Pow10(fractionDigits));
    if (fractionDigits > 0) {
        const std::string fraction = Decimal(magnitude % Pow10(fractionDigits));
        text += "." + std::string(fractionDigits - fraction.size(), '0') + fraction;
    }
    return text;
}

// Six bytes hold 12 digits, so the signed range is -5 x 10^11 up to 5 x 10^11 - 1, as Signed reads
// them.
bool Fits6(Int v) { return v >= -Pow10(12) / 2 && v < Pow10(12) / 2; }

// (x * y) modulo 10^24 for x, y below 10^24, without overflowing 128 bits.
Int ProductModulo24(Int x, Int y) {
    const Int half = Pow10(12), modulus = Pow10(24);
    const Int xHigh = x / half, xLow = x % half, yHigh = y / half, yLow = y % half;
    // The high-by-high term is a multiple of 10^24 and drops out. The middle term only matters
    // modulo 10^12 because it is then multiplied by 10^12, which keeps every partial product below
    // 10^24.
    const Int middle = (xHigh * yLow + xLow * yHigh) % half;
    return (xLow * yLow + middle * half) % modulus;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    BcdSetDecimalSeparator('.');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Needs 12 bytes per amount, 2 for the rate and 1 for the fraction digits.
    if (size < 27) return 0;
    BcdWideAmount a{}, b{};
    std::memcpy(a.data(), data, 12);
    std::memcpy(b.data(), data + 12, 12);
    const std::uint16_t rate = static_cast<std::uint16_t>(data[24] << 8 | data[25]);
    // Values 0 to 29 also reach past 24 and 12 digits, where the expected texts are clamped.
    const int fractionDigits = data[26] % 30;
    const Int sa = Signed(a.data(), 12), sb = Signed(b.data(), 12);
    const Int ua = Unsigned(a.data(), 12), ub = Unsigned(b.data(), 12);
    BcdWideAmount out{}, rest{};
    BcdAmount narrow{}, narrowB{};
    std::memcpy(narrow.data(), a.data(), 6);
    std::memcpy(narrowB.data(), b.data(), 6);

    out = a;
    BcdAdd12(out.data(), b.data());
    Check(Signed(out.data(), 12) == Wrap(sa + sb, 12));
    out = a;
    BcdSubtract12(out.data(), b.data());
    Check(Signed(out.data(), 12) == Wrap(sa - sb, 12));
    out = a;
    BcdIncrement12(out.data());
    Check(Signed(out.data(), 12) == Wrap(sa + 1, 12));
    BcdAmount difference = narrow;
    BcdSubtract6(difference.data(), narrowB.data());
    Check(Signed(difference.data(), 6) == Wrap(Signed(narrow.data(), 6) - Signed(narrowB.data(), 6), 6));

    Check(BcdCompare12(a.data(), b.data()) == Sign(sa - sb));
    // A null second operand is checked to compare a against zero.
    Check(BcdCompare12(a.data(), nullptr) == Sign(sa));
    Check(BcdIsZero12(a.data()) == (sa == 0));

    BcdMultiply12(out.data(), a.data(), b.data());
    Check(Unsigned(out.data(), 12) == ProductModulo24(ua, ub));

    BcdDivide12(out.data(), a.data(), b.data(), rest.data());
    // Division by zero must give a quotient of 0 and leave the dividend as the remainder.
    if (ub == 0) {
        Check(Unsigned(out.data(), 12) == 0 && Unsigned(rest.data(), 12) == ua);
    } else {
        Check(Unsigned(out.data(), 12) == ua / ub && Unsigned(rest.data(), 12) == ua % ub);
        Int rounded = ua / ub;
        // Rounds half up: 7 / 2 gives 3 rest 1, and 2 - 1 <= 1, so 4.
        if (ub - ua % ub <= ua % ub) ++rounded;
        const Int roundedValue = rounded >= Pow10(24) / 2 ? rounded - Pow10(24) : rounded;
        BcdAmount quotient{};
        const int result = BcdDivideRounded(quotient.data(), a.data(), b.data());
        // A result of 1 means the rounded quotient does not fit 6 bytes.
        Check(result == (Fits6(roundedValue) ? 0 : 1));
        if (result == 0) Check(Signed(quotient.data(), 6) == roundedValue);
    }

    BcdWiden6To12(out.data(), narrow.data());
    Check(Signed(out.data(), 12) == Signed(narrow.data(), 6));
    BcdAmount narrowed{};
    const int narrowResult = BcdNarrow12To6(narrowed.data(), a.data());
    Check(narrowResult == (Fits6(sa) ? 0 : 1));
    if (narrowResult == 0) Check(Signed(narrowed.data(), 6) == sa);

    // Powers 24 and 25 need 25 digits and must be refused.
    const int power = data[26] % 26;
    Check(BcdPowerOfTen12(out.data(), static_cast<std::uint8_t>(power)) == (power <= 23 ? 0 : 1));
    if (power <= 23) Check(Unsigned(out.data(), 12) == Pow10(power));

    char text12[kBcdFormat12Size];
    // Prefilled so that any byte the formatter leaves unwritten shows up in the comparison.
    std::memset(text12, 'x', sizeof text12);
    BcdFormat12(text12, a.data(), fractionDigits);
    Check(std::string(text12) == Formatted(sa, std::min(fractionDigits, 24)));
    char text6[kBcdFormat6Size];
    BcdFormat6(text6, narrow.data(), fractionDigits);
    Check(std::string(text6) == Formatted(Signed(narrow.data(), 6), std::min(fractionDigits, 12)));

    // A gross amount of 0 or more that fits 6 bytes, split at the rate.
    const Int gross = Signed(narrow.data(), 6);
    if (gross >= 0) {
        BcdWiden6To12(out.data(), narrow.data());
        BcdAmount vat{}, net{};
        SplitGrossAmount(vat.data(), net.data(), out.data(), rate);
        std::uint8_t rateBytes[2] = {static_cast<std::uint8_t>(rate >> 8), static_cast<std::uint8_t>(rate)};
        // The rate's four half-bytes are read as a decimal number with 10000 as the base, so
        // 0x2300 gives 2300.
        const Int percent = Unsigned(rateBytes, 2);
        Int expectedVat = 0;
        if (rate != kVatRateExempt && percent != 0) {
            // The VAT share of the gross is gross x percent / (10000 + percent), rounded half up.
            // With percent 2300, a gross of 12300 gives a VAT of 2300 and a net of 10000.
            const Int product = gross * percent, divisor = 10000 + percent;
            expectedVat = product / divisor;
            if (divisor - product % divisor <= product % divisor) ++expectedVat;
        }
        Check(Signed(vat.data(), 6) == expectedVat);
        Check(Signed(net.data(), 6) == gross - expectedVat);
    }
    return 0;
}
