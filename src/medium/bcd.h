#pragma once
// Packed-decimal money amounts: 12 digits in 6 bytes (BcdAmount, every amount of a record) and
// 24 digits in 12 bytes (BcdWideAmount, for sums, products and quotients). Two digits per byte,
// most significant first; negative values are held in ten's complement, so -1 is all 0x99.
// Amounts are never converted to machine integers or floating point: these free functions add,
// compare, multiply, divide, round and print them digit pair by digit pair, without allocating.
//
// Every function takes the caller's buffers, the output first; the width (6 or 12 bytes) is fixed
// by the function's name. A value is negative when its leading digit is 5 to 9. A half-byte
// above 9 (for example the 0xFF of an inactive VAT slot) is not a digit: every operation,
// including the sign and zero tests, reads it as 0. Arithmetic is modular: a carry or borrow out
// of the leading digit is dropped.

#include <array>
#include <cstddef>
#include <cstdint>

using BcdAmount = std::array<std::uint8_t, 6>;
using BcdWideAmount = std::array<std::uint8_t, 12>;

// Sizes of the text buffers of BcdFormat6 and BcdFormat12: the longest text is a negative value
// whose digits are all fraction digits: sign, "0", separator, every digit and NUL.
constexpr std::size_t kBcdFormat6Size = 2 * 6 + 4;
constexpr std::size_t kBcdFormat12Size = 2 * 12 + 4;

// VAT-rate slot values that are not rates.
constexpr std::uint16_t kVatRateExempt = 0xEEEE;
constexpr std::uint16_t kVatRateInactive = 0xFFFF;

void BcdZero6(std::uint8_t* a);   // a := 0 (6 bytes)
void BcdZero12(std::uint8_t* a);  // a := 0 (12 bytes)
bool BcdIsZero12(const std::uint8_t* a);  // every digit 0

// out := in, sign-extended by 6 leading bytes of 0x99 (in negative) or 0x00.
void BcdWiden6To12(std::uint8_t* out, const std::uint8_t* in);
// 0: out := the last 6 bytes of in. 1 when the value does not fit 12 digits; out is then unchanged.
int BcdNarrow12To6(std::uint8_t* out, const std::uint8_t* in);

void BcdAdd12(std::uint8_t* a, const std::uint8_t* b);       // a := a + b
void BcdSubtract6(std::uint8_t* a, const std::uint8_t* b);   // a := a - b (6 bytes)
void BcdSubtract12(std::uint8_t* a, const std::uint8_t* b);  // a := a - b
void BcdIncrement12(std::uint8_t* a);                        // a := a + 1

// Sign of a - b: -1, 0 or 1. A null b stands for zero.
int BcdCompare12(const std::uint8_t* a, const std::uint8_t* b);

// out := a x b; digits beyond the 24 are dropped. out may be a or b.
void BcdMultiply12(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b);

// quotient := a div b, remainder := a mod b, for a of 0 or more and b above 0. The outputs may be
// the inputs. A zero b gives quotient 0 and remainder a. Other operands are divided as unsigned
// 24-digit numbers, so every call ends after at most 24 x 10 subtractions.
void BcdDivide12(std::uint8_t* quotient, const std::uint8_t* a, const std::uint8_t* b,
                 std::uint8_t* remainder);

// out (6 bytes) := a / b rounded half up. 1, with out unchanged, when b is zero or the quotient
// does not fit 6 bytes; else 0.
int BcdDivideRounded(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b);

// 0: out := 10^n for n of 0 to 23. 1 for n above 23; out is then unchanged.
int BcdPowerOfTen12(std::uint8_t* out, std::uint8_t n);

// out (6 bytes) := the rate's 4 packed digits as a number (0x2300, 23.00 %, gives 2300).
void BcdFromRate(std::uint8_t* out, std::uint16_t rate);

// Writes a as text into out: "-" for a negative value, the integer digits without leading zeros
// (at least "0"), then, when fractionDigits is not 0, the decimal separator and the last
// fractionDigits digits. fractionDigits is clamped to 0..2 x width. out must hold
// kBcdFormat6Size / kBcdFormat12Size characters. With the NUL separator the text ends after the
// integer digits. Returns 0.
int BcdFormat6(char* out, const std::uint8_t* a, int fractionDigits);
int BcdFormat12(char* out, const std::uint8_t* a, int fractionDigits);

// Sets the process-wide decimal separator of BcdFormat6/12; it is NUL until this is called.
// Returns 0.
int BcdSetDecimalSeparator(char separator);

// Splits a gross amount (VAT included) at a VAT rate into VAT = round half up
// (gross x rate / (10000 + rate)) and net = gross - VAT, writing each (6 bytes) where its output
// is given (either may be null). gross is a WIDE (12-byte) amount whose value fits 6 bytes and is
// 0 or more. An exempt rate (0xEEEE) or 0 gives VAT 0 and net = gross.
void SplitGrossAmount(std::uint8_t* vat, std::uint8_t* net, const std::uint8_t* gross,
                      std::uint16_t rate);
