/*
 * Builds the fixed input lists the benchmarks share, each kMixSize long and made once on its first
 * call. Every value comes from a Draw over mt19937_64 with its own seed, so the lists differ from
 * each other yet repeat on every run. CatalogueValues supplies the everyday values. Binary64Kind
 * picks a kind for each value by percentage, and DrawBinary64 or DrawExtended builds it bit by
 * bit. DecimalTexts turns the same kinds into text.
 */
#include "bench_inputs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>

#include "raylith/numeric/extended.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith::bench {

namespace {

// The three lists seed with kSeed, kSeed + 1 and kSeed + 2, so each draws its own sequence.
constexpr std::uint64_t kSeed = 0x5241594c49544842;  // fixed: every run sees the same values

// Draws from a standardised engine with plain integer arithmetic, so that
// the mix does not depend on a library's distribution classes.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t Bits() { return engine_(); }
  // n must be above zero; the result lies in 0 to n - 1.
  std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // Both ends are included: Between(-6, 6) draws Below(13), giving 0..12, then adds -6, giving
    // -6..6.
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
  }
  // True for 25 of the 100 outcomes of Percent(25), namely 0 to 24.
  bool Percent(unsigned p) { return Below(100) < p; }

 private:
  std::mt19937_64 engine_;
};

constexpr std::uint64_t kMantissa52 = (std::uint64_t(1) << 52) - 1;

// Sign in bit 63, exponent from bit 52 up, and the mantissa cut to its 52 bits. Binary64(false,
// 1023, 0) is 1.0. The callers keep the exponent in 0..2046, so no infinity or NaN comes out.
double Binary64(bool negative, std::uint64_t biased_exponent, std::uint64_t mantissa) {
  return std::bit_cast<double>((negative ? std::uint64_t(1) << 63 : 0) | (biased_exponent << 52) |
                               (mantissa & kMantissa52));
}

// If the text cannot be read, the value stays 0. TypedText always gives readable text.
double FromText(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The numbers the program really shows: the catalogue, what it derives
// from it, and the results quoted for the first medium and for ruby.
std::vector<double> CatalogueValues() {
  std::vector<double> values;
  for (std::size_t i = 0; i < MediumCatalogue.size(); ++i) {
    const LaserMedium& entry = MediumCatalogue[i];
    const ActiveMediumValues m = MediumValues(entry);
    const Extended hv = m.hv_las;
    values.insert(values.end(), {entry.sigma_las, entry.lambda_las, entry.tau_las, entry.lambda_pump, entry.pump_loss,
                                 m.hv_las, (hv / m.sigma_las).ToDouble(), (hv / m.sigma_las / m.tau_las).ToDouble(),
                                 (Extended(m.lambda_las) * Extended(1e9)).ToDouble()});
  }
  // The worked results, written as binary64 literals.
  values.insert(values.end(),
                {0.1963495375, 26789405349.2712, 24.01127232351418, 96.04508929405672, 0.21210697197539302,
                 2.302585092994046, 0.09589600509170561, 1.1283791767195495, 11.446685878962535, 0.444928629969424,
                 1.5603788275739, 1.6460396039603962, 6584.158415841584, 9.478820892967521, 3159.606964322507,
                 271405645.2374209, 0.00031415926, 1.4814356435643565});
  return values;
}

// What a user types into an edit box: a few digits and an exponent.
std::string TypedText(Draw& draw) {
  // For example, 347 with exponent -3 gives "347e-3", and exponent 0 gives plain "347".
  std::string text = std::to_string(draw.Between(1, 999));
  const std::int64_t exponent = draw.Between(-6, 6);
  if (exponent != 0) {
    text += 'e';
    text += std::to_string(exponent);
  }
  return text;
}

enum class Kind { kEveryday, kSmall, kMiddle, kHuge, kSubnormal };

double DrawBinary64(Draw& draw, Kind kind, const std::vector<double>& catalogue) {
  const bool negative = draw.Percent(25);
  switch (kind) {
    case Kind::kEveryday: return draw.Percent(50) ? catalogue[draw.Below(catalogue.size())] : FromText(TypedText(draw));
    case Kind::kSmall:  // 2^-1022 up to 2^-17, below 1e-5
      // The exponents 1..1005 give 2^-1022 up to 2^-18 times a significand below 2, so every value
      // stays under 2^-17.
      return Binary64(negative, draw.Between(1, 1023 - 18), draw.Bits());
    // The exponents 1006..1072 span 2^-17 up to just below 2^50.
    case Kind::kMiddle: return Binary64(negative, draw.Between(1023 - 17, 1023 + 49), draw.Bits());
    case Kind::kHuge:  // 2^50 up to the largest finite value, above 1e15
      // The exponent 2046 is the highest finite one; 2047 would give infinity or NaN.
      return Binary64(negative, draw.Between(1023 + 50, 2046), draw.Bits());
    case Kind::kSubnormal: {
      // 52 random bits shifted right by 0..51 places, so the leading bit lands anywhere. A zero
      // becomes 1, the smallest subnormal, so the value is never zero.
      const std::uint64_t mantissa = (draw.Bits() & kMantissa52) >> draw.Below(52);
      return Binary64(negative, 0, mantissa == 0 ? 1 : mantissa);
    }
  }
  // Reached only by a value outside the enumeration.
  return 0;
}

Kind Binary64Kind(Draw& draw) {
  // The shares are 40 everyday, 15 small, 20 middle, 15 huge and 10 subnormal out of 100.
  const std::uint64_t p = draw.Below(100);
  if (p < 40) return Kind::kEveryday;
  if (p < 55) return Kind::kSmall;
  if (p < 75) return Kind::kMiddle;
  if (p < 90) return Kind::kHuge;
  return Kind::kSubnormal;
}

// A value with the 11 low significand bits that binary64 lacks filled in,
// as extended arithmetic leaves them.
long double WithFullSignificand(Draw& draw, double value) {
  ExtendedBits bits = BitsOf(static_cast<long double>(value));
  // A biased exponent of 0 or 0x7fff returns the value unchanged, without the random low bits.
  if (bits.BiasedExponent() == 0 || bits.BiasedExponent() == 0x7fff) return value;
  // 64 significand bits less binary64's 53 leaves the 11 bits of the 0x7ff mask.
  bits.significand |= draw.Bits() & 0x7ff;
  return FromBits(bits);
}

long double DrawExtended(Draw& draw, const std::vector<double>& catalogue) {
  const std::uint64_t p = draw.Below(100);
  const std::uint16_t sign = draw.Percent(25) ? 0x8000 : 0;
  // The shares are 40 everyday (three quarters of them widened), 10 small, 15 middle, 10 huge, 15
  // anywhere, 5 binary64 subnormal and 5 extended subnormal.
  if (p < 40) {
    const double everyday = DrawBinary64(draw, Kind::kEveryday, catalogue);
    return draw.Percent(75) ? WithFullSignificand(draw, everyday) : everyday;
  }
  if (p < 50) return WithFullSignificand(draw, DrawBinary64(draw, Kind::kSmall, catalogue));
  if (p < 65) return WithFullSignificand(draw, DrawBinary64(draw, Kind::kMiddle, catalogue));
  if (p < 75) return WithFullSignificand(draw, DrawBinary64(draw, Kind::kHuge, catalogue));
  if (p < 90) {  // anywhere in the extended range
    // The exponents 1..32766 leave out 0 and 0x7fff, and bit 63 is set, so the value is a normal
    // extended number.
    const auto exponent = static_cast<std::uint16_t>(draw.Between(1, 32766));
    return FromBits({static_cast<std::uint16_t>(sign | exponent), draw.Bits() | (std::uint64_t(1) << 63)});
  }
  if (p < 95) return DrawBinary64(draw, Kind::kSubnormal, catalogue);  // normal in extended
  // Bit 63 is clear and the rest is shifted 0..62 places further, with exponent 0. A zero becomes
  // 1.
  const std::uint64_t significand = (draw.Bits() >> 1) >> draw.Below(63);
  return FromBits({sign, significand == 0 ? 1 : significand});
}

// to_chars without a format gives the shortest text that reads back to the same double.
std::string ShortestText(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// 28 significant digits: longer than any binary64 needs, as pasted from a
// table or a calculator.
std::string LongText(Draw& draw, double value) {
  char buffer[80];
  const long double full = WithFullSignificand(draw, value);
  // Scientific notation with 27 digits after the point is 28 significant digits. The widened value
  // with random low bits keeps the digits beyond the 17th from being those of the double alone.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, full, std::chars_format::scientific, 27).ptr;
  return std::string(buffer, end);
}

}  // namespace

// The function-local static is built on the first call only; later calls return the same list.
const std::vector<double>& Binary64Mix() {
  static const std::vector<double> mix = [] {
    Draw draw(kSeed);
    const std::vector<double> catalogue = CatalogueValues();
    std::vector<double> values;
    values.reserve(kMixSize);
    while (values.size() < kMixSize) values.push_back(DrawBinary64(draw, Binary64Kind(draw), catalogue));
    return values;
  }();
  return mix;
}

const std::vector<long double>& ExtendedMix() {
  static const std::vector<long double> mix = [] {
    Draw draw(kSeed + 1);
    const std::vector<double> catalogue = CatalogueValues();
    std::vector<long double> values;
    values.reserve(kMixSize);
    while (values.size() < kMixSize) values.push_back(DrawExtended(draw, catalogue));
    return values;
  }();
  return mix;
}

const std::vector<std::string>& DecimalTexts() {
  static const std::vector<std::string> texts = [] {
    Draw draw(kSeed + 2);
    const std::vector<double> catalogue = CatalogueValues();
    std::vector<std::string> out;
    out.reserve(kMixSize);
    while (out.size() < kMixSize) {
      const Kind kind = Binary64Kind(draw);
      if (kind == Kind::kEveryday) {
        std::string text = draw.Percent(50) ? ShortestText(catalogue[draw.Below(catalogue.size())]) : TypedText(draw);
        // About 30 in 100 everyday texts get an upper-case exponent letter, so the parsers meet
        // both spellings.
        if (draw.Percent(30))
          for (char& c : text)
            if (c == 'e') c = 'E';
        out.push_back(std::move(text));
        continue;
      }
      const double value = DrawBinary64(draw, kind, catalogue);
      // One in ten random values becomes a long digit string, the rest the shortest text.
      out.push_back(draw.Percent(10) ? LongText(draw, value) : ShortestText(value));
    }
    return out;
  }();
  return texts;
}

}  // namespace raylith::bench
