// An MPFR number that owns itself, with the few operators the twins of the
// pulse in time and of the Gaussian beam read best with. Every operation
// rounds to nearest at the precision of its left operand.
#pragma once

#include <mpfr.h>

namespace raylith::reference {

// Copying builds a number at the source's precision, but assigning keeps the target's own
// precision and rounds the source into it. So a 320-bit variable stays at 320 bits whatever is
// assigned to it.
class BigFloat {
 public:
  explicit BigFloat(long bits) { mpfr_init2(v_, bits); }
  // The conversion is exact only when bits is at least 53; below that it rounds to nearest.
  BigFloat(long bits, double value) : BigFloat(bits) { mpfr_set_d(v_, value, MPFR_RNDN); }  // exact
  BigFloat(const BigFloat& other) : BigFloat(static_cast<long>(mpfr_get_prec(other.v_))) {
    mpfr_set(v_, other.v_, MPFR_RNDN);
  }
  BigFloat& operator=(const BigFloat& other) {
    mpfr_set(v_, other.v_, MPFR_RNDN);
    return *this;
  }
  ~BigFloat() { mpfr_clear(v_); }

  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }
  long Bits() const { return static_cast<long>(mpfr_get_prec(v_)); }
  double Nearest() const { return mpfr_get_d(v_, MPFR_RNDN); }

  // The result takes its precision from a alone, so a more precise b is rounded once into a's
  // precision.
  friend BigFloat operator+(const BigFloat& a, const BigFloat& b) { return Apply(mpfr_add, a, b); }
  friend BigFloat operator-(const BigFloat& a, const BigFloat& b) { return Apply(mpfr_sub, a, b); }
  friend BigFloat operator*(const BigFloat& a, const BigFloat& b) { return Apply(mpfr_mul, a, b); }
  friend BigFloat operator/(const BigFloat& a, const BigFloat& b) { return Apply(mpfr_div, a, b); }
  // MPFR's predicates return false when either side is NaN, so both a < b and a > b can be false
  // together.
  friend bool operator<(const BigFloat& a, const BigFloat& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
  friend bool operator>(const BigFloat& a, const BigFloat& b) { return mpfr_greater_p(a.v_, b.v_) != 0; }
  BigFloat operator-() const {
    BigFloat r(Bits());
    mpfr_neg(r.v_, v_, MPFR_RNDN);
    return r;
  }
  // The double is first converted at this number's precision, which keeps it exact from 53 bits
  // up.
  BigFloat Plus(double d) const { return *this + BigFloat(Bits(), d); }
  BigFloat Times(double d) const { return *this * BigFloat(Bits(), d); }

 private:
  using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  static BigFloat Apply(Binary f, const BigFloat& a, const BigFloat& b) {
    BigFloat r(a.Bits());
    f(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }

  mpfr_t v_;
};

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
// Lets any one-argument MPFR function, such as mpfr_sinh or mpfr_sech, be applied by name; the
// result keeps a's precision.
inline BigFloat Apply(Unary f, const BigFloat& a) {
  BigFloat r(a.Bits());
  f(r.get(), a.get(), MPFR_RNDN);
  return r;
}
inline BigFloat Exp(const BigFloat& a) { return Apply(mpfr_exp, a); }
inline BigFloat Ln(const BigFloat& a) { return Apply(mpfr_log, a); }
inline BigFloat Sqrt(const BigFloat& a) { return Apply(mpfr_sqrt, a); }

// Rounded to nearest at the requested precision, not at that of any operand.
inline BigFloat Pi(long bits) {
  BigFloat r(bits);
  mpfr_const_pi(r.get(), MPFR_RNDN);
  return r;
}
inline BigFloat Ln2(long bits) {
  BigFloat r(bits);
  mpfr_const_log2(r.get(), MPFR_RNDN);
  return r;
}

}  // namespace raylith::reference
