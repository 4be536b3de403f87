#include "amplification_reference.h"

#include <mpfr.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace raylith::reference {

namespace {

constexpr mpfr_rnd_t kNearest = MPFR_RNDN;
constexpr long kStartBits = 200;
constexpr long kMostBits = 1L << 17;
// Two evaluations agree on a value when they round to the same binary64, or
// differ by less than this relative amount (both then settle it far below
// a binary64 unit, even when it lies next to a rounding boundary).
constexpr long kAgreementBits = 100;
// Every evaluation keeps at least this many bits after its worst
// cancellation, unless it is already this far past the binary64 range:
// 2048 bits put the rounding errors of any difference of values below 2^50
// under 2^-1900, where no result that can be held even as a subnormal
// binary64 number (after the rod area and Es scale it) is touched.
constexpr long kKeptBits = 120;
constexpr long kPastTheRangeBits = 2048;

// An MPFR number at one precision, owned.
class Big {
 public:
  explicit Big(long bits) { mpfr_init2(v_, bits); }
  Big(long bits, double value) : Big(bits) { mpfr_set_d(v_, value, kNearest); }  // exact
  Big(const Big& other) : Big(static_cast<long>(mpfr_get_prec(other.v_))) { mpfr_set(v_, other.v_, kNearest); }
  Big& operator=(const Big& other) {
    mpfr_set(v_, other.v_, kNearest);
    return *this;
  }
  ~Big() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

// One result field: a value, or empty.
struct Field {
  bool present = true;
  Big value;
};

// The fields of one row in a fixed order, so two evaluations compare field
// by field.
constexpr std::size_t kFieldCount = 11;
using Row = std::vector<Field>;

class Evaluation {
 public:
  Evaluation(const AmplifierCase& c, long bits) : bits_(bits), gamma_(bits) {
    Big gamma(bits, c.level_count == 3 ? 2.0 : 1.0);
    if (c.sigma_abs) {
      const Big sigma_las(bits, c.sigma_las), sigma_abs(bits, *c.sigma_abs);
      mpfr_div(gamma.get(), sigma_abs.get(), sigma_las.get(), kNearest);
      mpfr_add_ui(gamma.get(), gamma.get(), 1, kNearest);
    }
    gamma_ = gamma;
    Big area(bits, c.rod_area), es(bits, c.saturation_fluence), stored(bits, c.stored_energy);
    Big input_energy(bits, c.input_energy), transmission(bits, c.transmission);
    Big fsat(bits), fin(bits), g(bits, c.gain_exponent), extracted(bits, 0.0), extractable(bits), lost(bits, 0.0);
    // 1 − T is exact at any of these precisions: no cancellation to note.
    Big kept_back(bits);
    mpfr_ui_sub(kept_back.get(), 1, transmission.get(), kNearest);
    mpfr_div(fsat.get(), es.get(), gamma.get(), kNearest);
    mpfr_div(extractable.get(), stored.get(), gamma.get(), kNearest);
    mpfr_div(fin.get(), input_energy.get(), area.get(), kNearest);
    const Big first_fin = fin;

    const Big one(bits, 1.0);
    Big x(bits), t(bits), fout(bits), gained(bits), out_energy(bits), in_energy(bits);
    for (std::int32_t pass = 1; pass <= c.passes; ++pass) {
      // Fout = Fsat · ln(1 + e^g (e^x − 1)), x = Fin / Fsat
      mpfr_div(x.get(), fin.get(), fsat.get(), kNearest);
      mpfr_exp(t.get(), x.get(), kNearest);
      Subtract(t, t, one);
      mpfr_exp(fout.get(), g.get(), kNearest);
      mpfr_mul(t.get(), t.get(), fout.get(), kNearest);
      mpfr_add_ui(t.get(), t.get(), 1, kNearest);
      Logarithm(t, t);
      mpfr_mul(fout.get(), fsat.get(), t.get(), kNearest);
      // extracted += rod_area · (Fout − Fin); g −= (Fout − Fin) / Fsat
      Subtract(gained, fout, fin);
      mpfr_mul(t.get(), area.get(), gained.get(), kNearest);
      mpfr_add(extracted.get(), extracted.get(), t.get(), kNearest);
      mpfr_div(t.get(), gained.get(), fsat.get(), kNearest);
      Subtract(g, g, t);

      mpfr_mul(out_energy.get(), area.get(), fout.get(), kNearest);
      if (pass == 1)
        mpfr_set(in_energy.get(), input_energy.get(), kNearest);
      else
        mpfr_mul(in_energy.get(), area.get(), fin.get(), kNearest);
      passes_.push_back(
          MakeRow(fsat, in_energy, out_energy, extracted, extractable, c.stored_energy > 0, area, es, g, fin, fout));
      passes_.back().push_back({true, lost});
      // Fin of the next pass = T · Fout; lost += rod_area · (1 − T) · Fout
      mpfr_mul(fin.get(), transmission.get(), fout.get(), kNearest);
      mpfr_mul(t.get(), area.get(), fout.get(), kNearest);
      mpfr_mul(t.get(), t.get(), kept_back.get(), kNearest);
      mpfr_add(lost.get(), lost.get(), t.get(), kNearest);
    }
    whole_ = passes_.back();
    mpfr_set(whole_[1].value.get(), input_energy.get(), kNearest);
    mpfr_set(whole_[8].value.get(), first_fin.get(), kNearest);
    whole_[3].present = c.input_energy != 0;
    if (whole_[3].present) mpfr_div(whole_[3].value.get(), out_energy.get(), input_energy.get(), kNearest);
  }

  const Row& WholeRun() const { return whole_; }
  const std::vector<Row>& Passes() const { return passes_; }
  long Bits() const { return bits_; }
  // The most bits that one step lost to cancellation: an exact zero out of
  // a difference, or a logarithm of a number next to 1, may be nothing
  // but rounding.
  long LostBits() const { return lost_bits_; }

 private:
  void Lost(long bits) {
    if (bits > lost_bits_) lost_bits_ = bits;
  }

  // c = a − b, noting how many leading bits cancelled.
  void Subtract(Big& c, const Big& a, const Big& b) {
    const long ea = mpfr_zero_p(a.get()) ? LONG_MIN : mpfr_get_exp(a.get());
    const long eb = mpfr_zero_p(b.get()) ? LONG_MIN : mpfr_get_exp(b.get());
    mpfr_sub(c.get(), a.get(), b.get(), kNearest);
    if (mpfr_zero_p(c.get()))
      Lost(ea == LONG_MIN && eb == LONG_MIN ? 0 : bits_);
    else
      Lost(std::max(ea, eb) - mpfr_get_exp(c.get()));
  }

  // r = ln s: a result below 1 in magnitude has lost as many bits of s.
  void Logarithm(Big& r, const Big& s) {
    mpfr_log(r.get(), s.get(), kNearest);
    if (mpfr_zero_p(r.get()))
      Lost(mpfr_cmp_ui(s.get(), 1) == 0 ? 0 : bits_);
    else
      Lost(-mpfr_get_exp(r.get()));
  }

  Row MakeRow(const Big& fsat, const Big& in_energy, const Big& out_energy, const Big& extracted,
              const Big& extractable, bool has_efficiency, const Big& area, const Big& es, const Big& g, const Big& fin,
              const Big& fout) const {
    Row row;
    row.reserve(kFieldCount);
    auto push = [&](const Big& v) { row.push_back({true, v}); };
    push(fsat);
    push(in_energy);
    push(out_energy);
    Big gain(bits_);
    const bool has_gain = mpfr_zero_p(in_energy.get()) == 0;
    if (has_gain) mpfr_div(gain.get(), out_energy.get(), in_energy.get(), kNearest);
    row.push_back({has_gain, gain});
    push(extracted);
    Big efficiency(bits_);
    if (has_efficiency) mpfr_div(efficiency.get(), extracted.get(), extractable.get(), kNearest);
    row.push_back({has_efficiency, efficiency});
    Big left(bits_);
    mpfr_mul(left.get(), area.get(), es.get(), kNearest);
    mpfr_mul(left.get(), left.get(), g.get(), kNearest);
    push(left);
    push(g);
    push(fin);
    push(fout);
    push(gamma_);
    return row;
  }

  long bits_;
  Big gamma_;
  long lost_bits_ = 0;
  Row whole_;
  std::vector<Row> passes_;
};

double Nearest(const Big& v) { return mpfr_get_d(v.get(), kNearest); }

bool Agree(const Field& a, const Field& b) {
  if (a.present != b.present) return false;
  if (!a.present) return true;
  if (Nearest(a.value) == Nearest(b.value)) return true;
  Big difference(static_cast<long>(mpfr_get_prec(b.value.get())));
  mpfr_sub(difference.get(), a.value.get(), b.value.get(), kNearest);
  if (mpfr_zero_p(b.value.get())) return false;
  mpfr_div(difference.get(), difference.get(), b.value.get(), kNearest);
  return mpfr_zero_p(difference.get()) || mpfr_get_exp(difference.get()) < -kAgreementBits;
}

bool Agree(const Row& a, const Row& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Agree(a[i], b[i])) return false;
  return true;
}

bool Agree(const Evaluation& a, const Evaluation& b) {
  if (!Agree(a.WholeRun(), b.WholeRun())) return false;
  for (std::size_t k = 0; k < a.Passes().size(); ++k)
    if (!Agree(a.Passes()[k], b.Passes()[k])) return false;
  return true;
}

std::optional<double> Rounded(const Field& f) {
  if (!f.present) return std::nullopt;
  return Nearest(f.value);
}

ExactResults Rounded(const Row& row) {
  return {Nearest(row[0].value), Nearest(row[1].value),  Nearest(row[2].value), Rounded(row[3]),
          Nearest(row[4].value), Nearest(row[11].value), Rounded(row[5]),       Nearest(row[6].value),
          Nearest(row[7].value), Nearest(row[8].value),  Nearest(row[9].value), Nearest(row[10].value)};
}

}  // namespace

ExactRun ExactAmplification(const AmplifierCase& c) {
  if (c.passes < 1) throw std::invalid_argument("at least one pass");
  Evaluation coarse(c, kStartBits);
  for (long bits = 2 * kStartBits; bits <= kMostBits; bits *= 2) {
    Evaluation fine(c, bits);
    const bool enough_bits = coarse.LostBits() + kKeptBits <= coarse.Bits() || coarse.Bits() >= kPastTheRangeBits;
    if (enough_bits && Agree(coarse, fine)) {
      ExactRun run{Rounded(fine.WholeRun()), {}, bits};
      for (const Row& row : fine.Passes()) run.passes.push_back(Rounded(row));
      return run;
    }
    coarse = std::move(fine);
  }
  throw std::runtime_error("the amplifier's results did not settle below 2^17 bits");
}

}  // namespace raylith::reference
