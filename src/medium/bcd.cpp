// Packed-decimal arithmetic on 6- and 12-byte amounts. Every operation walks the digit pairs from
// the last (least significant) byte to the first and converts bytes through two fixed tables:
// packed byte -> value 0..99, and 0..199 -> packed byte of the value modulo 100, so that a sum
// with its carry, or a difference plus 100, maps straight back. Nothing allocates.

#include "medium/bcd.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int kNarrow = 6;
constexpr int kWide = 12;
constexpr int kWideDigits = 2 * kWide;

// Value of each possible byte; a half-byte above 9 counts as the digit 0.
struct ByteValueTable {
    std::uint8_t value[256];
    constexpr ByteValueTable() : value() {
        for (int b = 0; b < 256; ++b) {
            const int high = b >> 4, low = b & 0x0F;
            value[b] = static_cast<std::uint8_t>((high <= 9 ? high : 0) * 10 + (low <= 9 ? low : 0));
        }
    }
};

// Packed byte of n modulo 100, for n of 0 to 199.
struct PackedByteTable {
    std::uint8_t packed[200];
    constexpr PackedByteTable() : packed() {
        for (int n = 0; n < 200; ++n) {
            const int m = n % 100;
            packed[n] = static_cast<std::uint8_t>(((m / 10) << 4) | (m % 10));
        }
    }
};

constexpr ByteValueTable kByteValue;
constexpr PackedByteTable kPackedByte;

std::atomic<char> g_decimalSeparator{'\0'};

inline int ValueOf(std::uint8_t b) { return kByteValue.value[b]; }
inline std::uint8_t Packed(int n) { return kPackedByte.packed[n]; }

void Add(std::uint8_t* a, const std::uint8_t* b, int width) {
    int carry = 0;
    for (int i = width - 1; i >= 0; --i) {
        const int sum = ValueOf(a[i]) + ValueOf(b[i]) + carry;
        a[i] = Packed(sum);
        carry = sum >= 100;
    }
}

void Subtract(std::uint8_t* a, const std::uint8_t* b, int width) {
    int borrow = 0;
    for (int i = width - 1; i >= 0; --i) {
        const int d = ValueOf(a[i]) - ValueOf(b[i]) - borrow;
        borrow = d < 0;
        a[i] = Packed(d + (borrow ? 100 : 0));
    }
}

// Adds value (0..99) to the byte at index and carries toward the front; a carry out of byte 0
// is dropped.
void AddAt(std::uint8_t* a, int index, int value) {
    for (int i = index; i >= 0 && value != 0; --i) {
        const int sum = ValueOf(a[i]) + value;
        a[i] = Packed(sum);
        value = sum >= 100;
    }
}

void Increment(std::uint8_t* a, int width) { AddAt(a, width - 1, 1); }

// Ten's complement in place.
void Negate(std::uint8_t* a, int width) {
    for (int i = 0; i < width; ++i) a[i] = Packed(99 - ValueOf(a[i]));
    Increment(a, width);
}

// A leading digit of 5 to 9 makes a value negative. The test reads the digit like every other
// operation does, so a non-digit half-byte (read as 0) never turns into a sign.
inline bool IsNegative(const std::uint8_t* a) { return ValueOf(a[0]) >= 50; }

// Digits of a wide amount, position 0 being the most significant; a non-digit half-byte reads 0.
inline int DigitAt(const std::uint8_t* a, int position) {
    const int pair = ValueOf(a[position / 2]);
    return position % 2 == 0 ? pair / 10 : pair % 10;
}

inline void SetDigit(std::uint8_t* a, int position, int digit) {
    const int pair = ValueOf(a[position / 2]);
    const int value = position % 2 == 0 ? digit * 10 + pair % 10 : pair - pair % 10 + digit;
    a[position / 2] = Packed(value);
}

int LeadingZeroDigits(const std::uint8_t* a) {
    int count = 0;
    while (count < kWideDigits && DigitAt(a, count) == 0) ++count;
    return count;
}

// Shifts the digits n places toward the front (the leading n digits must be zero) or toward the
// back, filling with zeros.
void ShiftDigitsLeft(std::uint8_t* a, int n) {
    for (int p = 0; p < kWideDigits; ++p) SetDigit(a, p, p + n < kWideDigits ? DigitAt(a, p + n) : 0);
}

void ShiftDigitRight(std::uint8_t* a) {
    for (int p = kWideDigits - 1; p >= 0; --p) SetDigit(a, p, p > 0 ? DigitAt(a, p - 1) : 0);
}

// Unsigned order of two wide amounts (digit by digit from the front).
int CompareUnsigned(const std::uint8_t* a, const std::uint8_t* b) {
    for (int i = 0; i < kWide; ++i) {
        const int x = ValueOf(a[i]), y = ValueOf(b[i]);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

int Format(char* out, const std::uint8_t* a, int width, int fractionDigits) {
    std::uint8_t copy[kWide];
    std::memcpy(copy, a, width);
    char* p = out;
    if (IsNegative(copy)) {
        *p++ = '-';
        Negate(copy, width);
    }
    const int digits = 2 * width;
    if (fractionDigits < 0) fractionDigits = 0;
    if (fractionDigits > digits) fractionDigits = digits;
    const int integerDigits = digits - fractionDigits;
    bool written = false;
    for (int position = 0; position < integerDigits; ++position) {
        const int digit = DigitAt(copy, position);
        if (digit != 0 || written) {
            *p++ = static_cast<char>('0' + digit);
            written = true;
        }
    }
    if (!written) *p++ = '0';
    if (fractionDigits != 0) {
        *p++ = g_decimalSeparator.load(std::memory_order_relaxed);
        for (int position = integerDigits; position < digits; ++position)
            *p++ = static_cast<char>('0' + DigitAt(copy, position));
    }
    *p = '\0';
    return 0;
}

}  // namespace

void BcdZero6(std::uint8_t* a) { std::memset(a, 0, kNarrow); }
void BcdZero12(std::uint8_t* a) { std::memset(a, 0, kWide); }

bool BcdIsZero12(const std::uint8_t* a) {
    for (int i = 0; i < kWide; ++i)
        if (ValueOf(a[i]) != 0) return false;
    return true;
}

void BcdWiden6To12(std::uint8_t* out, const std::uint8_t* in) {
    std::uint8_t narrow[kNarrow];
    std::memcpy(narrow, in, kNarrow);  // out may overlap in
    std::memset(out, IsNegative(narrow) ? 0x99 : 0x00, kWide - kNarrow);
    std::memcpy(out + kWide - kNarrow, narrow, kNarrow);
}

int BcdNarrow12To6(std::uint8_t* out, const std::uint8_t* in) {
    const int fill = IsNegative(in + kNarrow) ? 99 : 0;
    // The dropped half must be nothing but the sign fill of the kept half.
    for (int i = 0; i < kWide - kNarrow; ++i)
        if (ValueOf(in[i]) != fill) return 1;
    std::memmove(out, in + kNarrow, kNarrow);
    return 0;
}

void BcdAdd12(std::uint8_t* a, const std::uint8_t* b) { Add(a, b, kWide); }
void BcdSubtract6(std::uint8_t* a, const std::uint8_t* b) { Subtract(a, b, kNarrow); }
void BcdSubtract12(std::uint8_t* a, const std::uint8_t* b) { Subtract(a, b, kWide); }
void BcdIncrement12(std::uint8_t* a) { Increment(a, kWide); }

int BcdCompare12(const std::uint8_t* a, const std::uint8_t* b) {
    static const std::uint8_t kZero[kWide] = {};
    if (b == nullptr) b = kZero;
    const bool aNegative = IsNegative(a), bNegative = IsNegative(b);
    if (aNegative != bNegative) return aNegative ? -1 : 1;
    // Same sign: for two negative values the larger complement is the larger value too.
    return CompareUnsigned(a, b);
}

void BcdMultiply12(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b) {
    std::uint8_t product[kWide] = {};
    for (int j = kWide - 1; j >= 0; --j) {
        const int bValue = ValueOf(b[j]);
        if (bValue == 0) continue;
        for (int i = kWide - 1; i >= 0; --i) {
            const int aValue = ValueOf(a[i]);
            if (aValue == 0) continue;
            // Byte i weighs 100^(11-i), byte j 100^(11-j): their product lands at byte i+j-11.
            const int place = i + j - (kWide - 1);
            if (place < 0) continue;
            const int p = aValue * bValue;
            AddAt(product, place, p % 100);
            if (place > 0) AddAt(product, place - 1, p / 100);
        }
    }
    std::memcpy(out, product, kWide);
}

void BcdDivide12(std::uint8_t* quotient, const std::uint8_t* a, const std::uint8_t* b,
                 std::uint8_t* remainder) {
    std::uint8_t q[kWide] = {};
    std::uint8_t r[kWide];
    std::memcpy(r, a, kWide);
    const int aZeros = LeadingZeroDigits(a);
    const int bZeros = LeadingZeroDigits(b);
    // A zero divisor (24 zero digits) or one longer than a leaves quotient 0 and remainder a.
    if (bZeros < kWideDigits && bZeros >= aZeros) {
        // Long division: line the divisor's first digit up with a's, then take off as many
        // divisors as fit at each place. Each quotient digit is at most 9 because the running
        // remainder stays below ten divisors of that place.
        int shift = bZeros - aZeros;
        std::uint8_t divisor[kWide];
        std::memcpy(divisor, b, kWide);
        ShiftDigitsLeft(divisor, shift);
        for (; shift >= 0; --shift) {
            int digit = 0;
            while (CompareUnsigned(r, divisor) >= 0) {
                Subtract(r, divisor, kWide);
                ++digit;
            }
            SetDigit(q, kWideDigits - 1 - shift, digit);
            ShiftDigitRight(divisor);
        }
    }
    std::memcpy(quotient, q, kWide);
    std::memcpy(remainder, r, kWide);
}

int BcdDivideRounded(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b) {
    if (BcdIsZero12(b)) return 1;
    std::uint8_t q[kWide], r[kWide], rest[kWide];
    BcdDivide12(q, a, b, r);
    // Half up: increment when b - r is not greater than r (2r >= b).
    std::memcpy(rest, b, kWide);
    Subtract(rest, r, kWide);
    if (CompareUnsigned(rest, r) <= 0) Increment(q, kWide);
    return BcdNarrow12To6(out, q);
}

int BcdPowerOfTen12(std::uint8_t* out, std::uint8_t n) {
    if (n >= kWideDigits) return 1;
    BcdZero12(out);
    SetDigit(out, kWideDigits - 1 - n, 1);
    return 0;
}

void BcdFromRate(std::uint8_t* out, std::uint16_t rate) {
    BcdZero6(out);
    out[4] = static_cast<std::uint8_t>(rate >> 8);
    out[5] = static_cast<std::uint8_t>(rate & 0xFF);
}

int BcdFormat6(char* out, const std::uint8_t* a, int fractionDigits) {
    return Format(out, a, kNarrow, fractionDigits);
}

int BcdFormat12(char* out, const std::uint8_t* a, int fractionDigits) {
    return Format(out, a, kWide, fractionDigits);
}

int BcdSetDecimalSeparator(char separator) {
    g_decimalSeparator.store(separator, std::memory_order_relaxed);
    return 0;
}

void SplitGrossAmount(std::uint8_t* vat, std::uint8_t* net, const std::uint8_t* gross,
                      std::uint16_t rate) {
    std::uint8_t gross6[kNarrow] = {};
    BcdNarrow12To6(gross6, gross);  // callers pass amounts that fit
    std::uint8_t vatPart[kNarrow] = {};
    if (rate != 0 && rate != kVatRateExempt) {
        std::uint8_t rate6[kNarrow], rate12[kWide], product[kWide], divisor[kWide];
        BcdFromRate(rate6, rate);
        BcdWiden6To12(rate12, rate6);
        BcdMultiply12(product, gross, rate12);
        BcdPowerOfTen12(divisor, 4);
        Add(divisor, rate12, kWide);
        BcdDivideRounded(vatPart, product, divisor);  // fits: VAT is below the gross
    }
    if (net != nullptr) {
        std::memcpy(net, gross6, kNarrow);
        Subtract(net, vatPart, kNarrow);
    }
    if (vat != nullptr) std::memcpy(vat, vatPart, kNarrow);
}
