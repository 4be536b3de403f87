// The gain relations and the absorbed pump on arbitrary inputs, applied in
// an arbitrary order, each from the state the previous ones left.
//
// Input layout (missing bytes read as zero):
//   40 bytes  the rod: rod_diameter, rod_area, stored_energy,
//             gain_exponent, absorbed_pump_energy (binary64, little-endian)
//    4 bytes  medium index (int32; any value, as the list may deliver)
//    1 byte   n, then n operation bytes (n taken modulo 17)
//    1 byte   length of the full-gain text, then that text
//   the rest  the rod-length text
//
// For every operation: nothing but EZeroDivide, EInvalidOp, EOverflow and
// EConvertError escapes; the error, if any, is the one the inputs call
// for; the member that was to receive the failing result keeps its
// previous value while members stored earlier keep their new ones; no
// other member of the rod it is given moves; and the arithmetic runs on
// unchanged afterwards. The operations work on the input's own
// calculation: its medium loaded from the catalogue's list, its rod, and
// texts written and read with "." for the decimal point.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "error_class.h"
#include "fuzz_support.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"
#include "raylith/physics/rod_calculation.h"

namespace raylith::fuzz {
namespace {

enum class Op : std::uint8_t {
  kRodArea,
  kRodDiameter,
  kGainExponent,
  kStoredEnergy,
  kStoredEnergyFromExponent,
  kGainField,
  kAbsorbedPump,
  kCount,
};

const char* Name(Op op) {
  switch (op) {
    case Op::kRodArea: return "ComputeRodArea";
    case Op::kRodDiameter: return "ComputeRodDiameter";
    case Op::kGainExponent: return "ComputeGainExponent";
    case Op::kStoredEnergy: return "ComputeStoredEnergy";
    case Op::kStoredEnergyFromExponent: return "ComputeStoredEnergyFromExponent";
    case Op::kGainField: return "ChooseGainForm + FormatGainValue";
    case Op::kAbsorbedPump: return "ComputeAbsorbedPumpEnergy + captions";
    case Op::kCount: break;
  }
  return "?";
}

using testing::ErrorClass;

std::uint64_t BitsOf64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

bool Same(double a, double b) { return BitsOf64(a) == BitsOf64(b); }

// A signalling NaN cannot reach a rod's values: every NaN there comes from
// a text ParseDecimal read, and that NaN is quiet. The others stay as they
// are.
double Reachable(double v) {
  if (!std::isnan(v)) return v;
  const std::uint64_t bits = BitsOf64(v) | (std::uint64_t(1) << 51);
  double quiet;
  std::memcpy(&quiet, &bits, sizeof quiet);
  return quiet;
}

std::string Show(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

std::string Show(const RodState& r) {
  return "rod_diameter " + Show(r.rod_diameter) + ", rod_area " + Show(r.rod_area) + ", stored_energy " +
         Show(r.stored_energy) + ", gain_exponent " + Show(r.gain_exponent) + ", absorbed_pump_energy " +
         Show(r.absorbed_pump_energy);
}

// What a fault report needs: the operation, the state it started from and
// the texts. Filled as the input runs, read only when something is wrong.
struct Trace {
  std::int32_t medium_index = 0;
  std::string gain_text;
  std::string length_text;
  const RodCalculation* calculation = nullptr;  // the input's own, while it runs
  int step = 0;
  Op op = Op::kCount;
  RodState before;
  ErrorClass error = ErrorClass::kNone;
};
Trace trace;

[[noreturn]] void Broken(std::string_view rule) {
  Fault(rule, "step " + std::to_string(trace.step) + ": " + Name(trace.op) + " ended with " + Name(trace.error) +
                  "\nmedium index " + std::to_string(trace.medium_index) + " (level count " +
                  std::to_string(trace.calculation->ActiveMedium.level_count) + ")\nbefore: " + Show(trace.before) +
                  "\nafter:  " + Show(trace.calculation->RodValues) + "\nfull-gain text \"" +
                  Printable(trace.gain_text) + "\", rod-length text \"" + Printable(trace.length_text) + "\"");
}

void Expect(bool holds, std::string_view rule) {
  if (!holds) Broken(rule);
}

template <class Action>
ErrorClass Run(Action&& action) {
  try {
    return testing::ErrorClassOf(action);
  } catch (const std::exception& e) {
    Broken(std::string("an error outside the four escaped: ") + e.what());
  } catch (...) {
    Broken("something that is not an error object escaped");
  }
}

using Member = double RodState::*;

// Every member of `rod` not named keeps its bits.
void ExpectOnly(const RodState& rod, std::initializer_list<Member> may_change) {
  for (const Member m : {&RodState::rod_diameter, &RodState::rod_area, &RodState::stored_energy,
                         &RodState::gain_exponent, &RodState::absorbed_pump_energy}) {
    bool allowed = false;
    for (const Member a : may_change) allowed |= a == m;
    if (!allowed) Expect(Same(rod.*m, trace.before.*m), "a member that the operation does not own changed");
  }
}

void ExpectKept(const RodState& rod, Member m, std::string_view rule) { Expect(Same(rod.*m, trace.before.*m), rule); }

void ExpectCaption(const std::string& caption, std::string_view unit) {
  Expect(caption.size() > unit.size() && caption.ends_with(unit), "a caption without its unit");
  const std::string_view number(caption.data(), caption.size() - unit.size());
  const std::string fault = GrammarFault(number, kDecimalPointFormat.decimal_separator, 2);
  Expect(fault.empty(), "a caption whose number breaks the grammar: " + fault);
}

// The store of a parsed value into binary64 fails exactly for a finite
// value beyond the binary64 range.
bool StoreOverflows(long double v) { return std::isfinite(v) && std::isinf(static_cast<double>(v)); }

bool SameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || Same(a, b); }

// ln computed independently by the C library; the x87 step may differ in
// the last bit after the store.
bool IsLogarithmOf(double got, double x) {
  const double expected = static_cast<double>(std::log(static_cast<long double>(x)));
  if (std::isnan(expected) || std::isinf(expected)) return SameValue(got, expected);
  return got == expected || got == std::nextafter(expected, HUGE_VAL) || got == std::nextafter(expected, -HUGE_VAL);
}

// The last store of both stored-energy operations: Es × gain_exponent ×
// rod_area, with the gain_exponent that is now in place.
void CheckStoredEnergyStore(const RodState& rod, ErrorClass error) {
  const double g = rod.gain_exponent;
  const double a = trace.before.rod_area;
  if (std::isnan(g) || std::isnan(a)) {
    Expect(error == ErrorClass::kNone, "a quiet NaN failed in the stored-energy product");
  } else if ((std::isinf(g) && a == 0) || (g == 0 && std::isinf(a))) {
    Expect(error == ErrorClass::kInvalidOp, "zero times infinity in the stored-energy product did not fail");
  } else if (std::isinf(g) || std::isinf(a)) {
    Expect(error == ErrorClass::kNone, "a product with an infinite factor failed");
  } else {
    Expect(error == ErrorClass::kNone || error == ErrorClass::kOverflow, "the stored-energy product failed wrongly");
    if (error == ErrorClass::kNone) Expect(std::isfinite(rod.stored_energy), "a finite product stored as infinity");
  }
  if (error != ErrorClass::kNone) ExpectKept(rod, &RodState::stored_energy, "the failing store changed stored_energy");
}

void RodArea(RodState& rod) {
  const double d = trace.before.rod_diameter;
  trace.error = Run([&rod] { ComputeRodArea(rod); });
  ExpectOnly(rod, {&RodState::rod_area});
  if (trace.error != ErrorClass::kNone) {
    Expect(trace.error == ErrorClass::kOverflow && std::isfinite(d) && std::fabs(d) > 1.5e154,
           "ComputeRodArea failed, but not by an area beyond the binary64 range");
    ExpectKept(rod, &RodState::rod_area, "a failing ComputeRodArea changed rod_area");
    return;
  }
  if (std::isnan(d)) return;
  Expect(!std::signbit(rod.rod_area), "a negative rod area");
  if (std::isfinite(d)) Expect(std::isfinite(rod.rod_area), "a finite diameter gave an infinite area");
}

void RodDiameter(RodState& rod) {
  const double a = trace.before.rod_area;
  trace.error = Run([&rod] { ComputeRodDiameter(rod); });
  ExpectOnly(rod, {&RodState::rod_diameter});
  if (a < 0) {
    Expect(trace.error == ErrorClass::kInvalidOp, "the diameter of a negative area did not fail with EInvalidOp");
    ExpectKept(rod, &RodState::rod_diameter, "a failing ComputeRodDiameter changed rod_diameter");
    return;
  }
  Expect(trace.error == ErrorClass::kNone, "ComputeRodDiameter failed for an area that is not negative");
  if (std::isfinite(a)) Expect(std::isfinite(rod.rod_diameter), "a finite area gave an infinite diameter");
}

void GainExponent(RodState& rod, double saturation_fluence) {
  const double e = trace.before.stored_energy;
  const double a = trace.before.rod_area;
  trace.error = Run([&rod, saturation_fluence] { ComputeGainExponent(rod, saturation_fluence); });
  ExpectOnly(rod, {&RodState::gain_exponent});
  ErrorClass expected = ErrorClass::kNone;
  bool may_overflow = false;
  if (std::isnan(e) || std::isnan(a)) {
    expected = ErrorClass::kNone;
  } else if (a == 0) {
    expected = e == 0 ? ErrorClass::kInvalidOp : std::isinf(e) ? ErrorClass::kNone : ErrorClass::kZeroDivide;
  } else if (std::isinf(e) && std::isinf(a)) {
    expected = ErrorClass::kInvalidOp;
  } else {
    may_overflow = std::isfinite(e) && std::isfinite(a);
  }
  Expect(trace.error == expected || (may_overflow && trace.error == ErrorClass::kOverflow),
         "ComputeGainExponent's error is not the one its inputs call for");
  if (trace.error != ErrorClass::kNone)
    ExpectKept(rod, &RodState::gain_exponent, "a failing ComputeGainExponent changed gain_exponent");
  else if (may_overflow)
    Expect(std::isfinite(rod.gain_exponent), "a finite quotient stored as infinity");
}

// The value the text gives, or nothing when it is no number.
bool ParseGainText(Extended& value) {
  trace.error = Run([&value] { value = ParseDecimal(trace.gain_text, kDecimalPointFormat); });
  if (trace.error == ErrorClass::kNone) return true;
  Expect(trace.error == ErrorClass::kConvert, "ParseDecimal failed with something else than EConvertError");
  return false;
}

void StoredEnergy(RodState& rod, double saturation_fluence) {
  Extended full_gain;
  if (!ParseGainText(full_gain)) return;
  trace.error = Run([&] { ComputeStoredEnergy(rod, saturation_fluence, full_gain); });
  ExpectOnly(rod, {&RodState::gain_exponent, &RodState::stored_energy});
  const long double g = full_gain.Value();
  if (StoreOverflows(g)) {
    Expect(trace.error == ErrorClass::kOverflow, "a full gain beyond the binary64 range did not overflow at its store");
    ExpectKept(rod, &RodState::gain_exponent, "the failing first store changed gain_exponent");
    ExpectKept(rod, &RodState::stored_energy, "the failing first store changed stored_energy");
    return;
  }
  const double stored_gain = static_cast<double>(g);
  if (stored_gain <= 0) {
    Expect(trace.error == (stored_gain == 0 ? ErrorClass::kZeroDivide : ErrorClass::kInvalidOp),
           "the logarithm of a full gain of zero or below did not fail as it must");
    Expect(Same(rod.gain_exponent, stored_gain), "gain_exponent does not keep the full gain after ln failed");
    ExpectKept(rod, &RodState::stored_energy, "a failing logarithm changed stored_energy");
    return;
  }
  Expect(IsLogarithmOf(rod.gain_exponent, stored_gain), "gain_exponent is not the logarithm of the full gain");
  CheckStoredEnergyStore(rod, trace.error);
}

void StoredEnergyFromExponent(RodState& rod, double saturation_fluence) {
  Extended exponent;
  if (!ParseGainText(exponent)) return;
  trace.error = Run([&] { ComputeStoredEnergyFromExponent(rod, saturation_fluence, exponent); });
  ExpectOnly(rod, {&RodState::gain_exponent, &RodState::stored_energy});
  if (StoreOverflows(exponent.Value())) {
    Expect(trace.error == ErrorClass::kOverflow, "an exponent beyond the binary64 range did not overflow at its store");
    ExpectKept(rod, &RodState::gain_exponent, "the failing first store changed gain_exponent");
    ExpectKept(rod, &RodState::stored_energy, "the failing first store changed stored_energy");
    return;
  }
  Expect(SameValue(rod.gain_exponent, static_cast<double>(exponent.Value())),
         "gain_exponent is not the exponent as given");
  CheckStoredEnergyStore(rod, trace.error);
}

// Both calls take the gain exponent by value: the rod is not theirs to change.
void GainField(const RodState& rod) {
  const double g = rod.gain_exponent;
  GainForm form = GainForm::kFullGain;
  trace.error = Run([&form, g] { form = ChooseGainForm(g); });
  if (std::isnan(g)) {
    Expect(trace.error == ErrorClass::kInvalidOp, "ChooseGainForm did not fail on a NaN");
    return;
  }
  Expect(trace.error == ErrorClass::kNone, "ChooseGainForm failed on a number");
  Expect((form == GainForm::kFullGain) == (82.0 > g), "the gain form does not follow the threshold 82");

  std::string text;
  trace.error = Run([&] { text = FormatGainValue(form, g, kDecimalPointFormat); });
  if (form == GainForm::kFullGain && g == -HUGE_VAL) {
    Expect(trace.error == ErrorClass::kInvalidOp, "the full gain of an exponent of -Inf did not fail with EInvalidOp");
    return;
  }
  Expect(trace.error == ErrorClass::kNone, "FormatGainValue failed");
  const std::string fault = GrammarFault(text, kDecimalPointFormat.decimal_separator, 15);
  Expect(fault.empty(), "the gain text breaks the grammar: " + fault);
  if (form == GainForm::kFullGain)
    Expect(text != "Nan" && text != "+Inf" && text != "-Inf" && text[0] != '-',
           "a full gain below e^82 that is not a number of at least zero");
}

void AbsorbedPump(const ActiveMediumValues& medium, RodState& rod) {
  int reads = 0;
  double first_term = 0;
  long double rod_length = 0;
  const RodLengthSource source = [&] {
    ++reads;
    // The first term is stored before the length is needed.
    first_term = rod.absorbed_pump_energy;
    const long double lambda_ratio_energy =
        static_cast<long double>(medium.lambda_las) * trace.before.stored_energy / medium.lambda_pump;
    Expect(SameValue(first_term, static_cast<double>(lambda_ratio_energy)),
           "the first term was not stored before the rod length was asked for");
    const Extended length = ParseDecimal(trace.length_text, kDecimalPointFormat);
    rod_length = length.Value();
    return length;
  };
  trace.error = Run([&] { ComputeAbsorbedPumpEnergy(medium, rod, source); });
  ExpectOnly(rod, {&RodState::absorbed_pump_energy});
  const double e = trace.before.stored_energy;
  const double now = rod.absorbed_pump_energy;

  if (medium.level_count != 3) {
    Expect(reads == 0, "a four-level medium asked for the rod length");
    Expect(trace.error == ErrorClass::kNone || (trace.error == ErrorClass::kOverflow && std::isfinite(e)),
           "the four-level formula failed, but not by overflow of a finite energy");
    if (trace.error != ErrorClass::kNone) {
      ExpectKept(rod, &RodState::absorbed_pump_energy, "the failing store changed absorbed_pump_energy");
      return;
    }
    if (std::isfinite(e)) Expect(std::isfinite(now), "a finite energy stored as infinity");
  } else {
    Expect(reads <= 1, "the rod length was asked for more than once");
    if (reads == 0) {
      Expect(trace.error == ErrorClass::kOverflow && std::isfinite(e),
             "the three-level formula failed before the rod length, but not by overflow of its first term");
      ExpectKept(rod, &RodState::absorbed_pump_energy, "the failing first store changed absorbed_pump_energy");
      return;
    }
    if (trace.error != ErrorClass::kNone) {
      // Either a later step failed and the first term stays, or the last
      // division overflowed and the sum stays; the sum is then so large
      // that dividing it by 0.8 leaves the binary64 range.
      const bool sum_kept = trace.error == ErrorClass::kOverflow && std::isfinite(now) && std::fabs(now) > 1.4e308;
      Expect(Same(now, first_term) || sum_kept,
             "after a failure absorbed_pump_energy holds neither the first term nor the sum");
      return;
    }
    if (std::isfinite(e) && std::isfinite(trace.before.rod_area) && std::isfinite(rod_length))
      Expect(std::isfinite(now), "finite inputs gave an infinite pump energy");
  }

  std::string energy;
  const ErrorClass energy_error = Run([&] { energy = AbsorbedPumpEnergyCaption(rod, kDecimalPointFormat); });
  Expect(energy_error == ErrorClass::kNone, "the energy caption failed");
  ExpectCaption(energy, " J");
  std::string power;
  trace.error = Run([&] { power = AbsorbedPumpPowerCaption(medium, rod, kDecimalPointFormat); });
  // The captions see the rod through a const reference, and must not write
  // through that either.
  ExpectOnly(rod, {&RodState::absorbed_pump_energy});
  Expect(Same(rod.absorbed_pump_energy, now), "a caption changed absorbed_pump_energy");
  if (trace.error != ErrorClass::kNone) {
    Expect(trace.error == ErrorClass::kOverflow && std::isfinite(now), "the power caption failed, but not by overflow");
    return;
  }
  ExpectCaption(power, " W");
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raylith;
  using namespace raylith::fuzz;
  InputBytes input(data, size);
  RodState start;
  for (const Member m : {&RodState::rod_diameter, &RodState::rod_area, &RodState::stored_energy,
                         &RodState::gain_exponent, &RodState::absorbed_pump_energy})
    start.*m = Reachable(input.Take<double>());
  trace = Trace{};
  trace.medium_index = input.Take<std::int32_t>();
  const int count = input.Byte() % 17;
  Op ops[16];
  for (int i = 0; i < count; ++i) ops[i] = static_cast<Op>(input.Byte() % static_cast<int>(Op::kCount));
  const std::size_t gain_length = input.Byte();
  trace.gain_text = input.Text(gain_length);
  trace.length_text = input.Rest();

  RodCalculation calculation;
  calculation.ActiveMedium = MediumValuesAt(calculation.media, trace.medium_index);
  calculation.RodValues = start;
  trace.calculation = &calculation;
  const ActiveMediumValues& medium = calculation.ActiveMedium;
  RodState& rod = calculation.RodValues;
  const double saturation_fluence = ComputeSaturationFluence(medium);
  Expect(std::isfinite(saturation_fluence) && saturation_fluence > 0, "a saturation fluence that is not positive");

  for (int i = 0; i < count; ++i) {
    trace.step = i;
    trace.op = ops[i];
    trace.before = rod;
    trace.error = ErrorClass::kNone;
    switch (ops[i]) {
      case Op::kRodArea: RodArea(rod); break;
      case Op::kRodDiameter: RodDiameter(rod); break;
      case Op::kGainExponent: GainExponent(rod, saturation_fluence); break;
      case Op::kStoredEnergy: StoredEnergy(rod, saturation_fluence); break;
      case Op::kStoredEnergyFromExponent: StoredEnergyFromExponent(rod, saturation_fluence); break;
      case Op::kGainField: GainField(rod); break;
      case Op::kAbsorbedPump: AbsorbedPump(medium, rod); break;
      case Op::kCount: break;
    }
    Expect(Same(ComputeSaturationFluence(medium), saturation_fluence),
           "the arithmetic computes differently afterwards");
    StartedUnit().ExpectUnchanged(Name(ops[i]));
  }
  trace.calculation = nullptr;
  return 0;
}
