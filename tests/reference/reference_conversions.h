// Slow, exact twins of the number conversions, written with arbitrary
// precision integers so that no fixed-width shortcut can hide a fault. The
// randomized comparisons check the production conversions against these.
//
// They deliberately reproduce the conversions as the program performs them,
// including their 96-bit approximations of powers of ten: they are not
// correctly rounded conversions.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <string>

namespace raylith::reference {

// The fields of an 80-bit extended value: sign bit and 15-bit biased
// exponent (bias 16383), and the 64-bit significand with its explicit
// leading bit.
struct RefBits {
  std::uint16_t sign_exponent;
  std::uint64_t significand;

  friend bool operator==(const RefBits&, const RefBits&) = default;
};

// Exact widening of a double's bit pattern to the extended fields. Subnormal
// doubles become normal extended values; infinities keep their sign; a NaN
// keeps its sign and payload: significand = 2^63 | (fraction << 11).
RefBits WidenBinary64(std::uint64_t binary64_bits);

// The text of x in the general number format, with first-stage digits r and
// shown digits d (2 <= d <= r):
//   FormatGeneral of a double:   ReferenceFormat(WidenBinary64(bits), 17, 15, ...)
//   FormatGeneral of an extended: ReferenceFormat(bits, 21, 15, ...)
//   FormatBrief of a double:     ReferenceFormat(WidenBinary64(bits), 17, 2, ...)
std::string ReferenceFormat(RefBits x, int r, int d, char decimal_separator, char thousands_separator);

// ok is false when the text is not a number; bits is then zero.
struct RefParse {
  bool ok;
  RefBits bits;
};

// Reads text (a byte string) as ParseDecimal does.
RefParse ReferenceParse(const std::string& text, char decimal_separator, char thousands_separator);

// The pair (c_P, t_P) of the table of 96-bit powers of ten, derived from 10^p
// exactly: t_P is the integer with 10^p / 2^t_P in [2^95, 2^96) and c_P the
// integer nearest to that quotient. Any p gives its nearest 96-bit value; the
// table holds the multiples of 37 from -5032 to 4995 and -1 to -36. c_out
// must be initialised by the caller. Throws std::logic_error if the quotient
// lies exactly halfway between two integers, which never happens in the table.
void ReferencePowerOfTen(int p, mpz_t c_out, int* t_out);

enum class RefReach { kValue, kOverflow, kUnderflow };

// ScaledPowerOfTen(x): the 96-bit approximation (C, u) of 10^x that parsing
// forms from at most two table entries. c_out and u_out are set only for
// kValue.
RefReach ReferenceScaledPowerOfTen(int x, mpz_t c_out, int* u_out);

}  // namespace raylith::reference
