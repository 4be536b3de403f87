// A thread may start with the x87 unit at 53-bit precision (Windows does
// this for the threads it starts and for programs with the MSVC-style
// start-up). The worked figures below depend on 64-bit precision, so the
// program must establish its mode itself instead of trusting the start, and
// put it back after every arithmetic error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/absorbed_pump.h"

namespace raylith {
namespace {

constexpr std::uint16_t kPrecisionControl = 0x0300;
constexpr std::uint16_t kPrecision53 = 0x0200;
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kRoundingControl = 0x0C00;
constexpr std::uint16_t kX87ConditionFlags = 0x003F;
constexpr std::uint32_t kMxcsrConditionFlags = 0x003F;
constexpr std::uint32_t kMxcsrRoundingControl = 0x6000;
constexpr std::uint32_t kMxcsrFlushToZero = 0x8000;
constexpr std::uint32_t kMxcsrDenormalsAreZero = 0x0040;

std::uint16_t X87ControlWord() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

std::uint16_t X87StatusWord() {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

void LoadX87ControlWord(std::uint16_t control) { asm volatile("fldcw %0" : : "m"(control)); }

std::uint32_t Mxcsr() {
  std::uint32_t mxcsr = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return mxcsr;
}

void LoadMxcsr(std::uint32_t mxcsr) { asm volatile("ldmxcsr %0" : : "m"(mxcsr)); }

// Whatever a test here does to the units, the next test starts in the
// program's mode.
class ArithmeticModeTest : public testing::PhysicsTest {
 protected:
  ~ArithmeticModeTest() override { EstablishArithmeticMode(); }
};

struct PumpFigures {
  double energy;
  double power;
};

// A fresh rod of 0.5 cm holding `stored_energy`.
RodState HalfCentimetreRod(double stored_energy) {
  RodState rod;
  rod.rod_diameter = 0.5;
  ComputeRodArea(rod);
  rod.stored_energy = stored_energy;
  return rod;
}

PumpFigures PumpFor(int entry, double stored_energy) {
  const ActiveMediumValues medium = MediumValuesAt(MediumList(), entry);
  RodState rod = HalfCentimetreRod(stored_energy);
  ComputeAbsorbedPumpEnergy(medium, rod, [] { return Extended(10.0); });
  return {rod.absorbed_pump_energy, (Extended(rod.absorbed_pump_energy) / medium.tau_las).ToDouble()};
}

std::string FullGainText(int entry, double stored_energy) {
  const ActiveMediumValues medium = MediumValuesAt(MediumList(), entry);
  RodState rod = HalfCentimetreRod(stored_energy);
  ComputeGainExponent(rod, ComputeSaturationFluence(medium));
  return FormatGainValue(GainForm::kFullGain, rod.gain_exponent, kDecimalPointFormat);
}

const struct {
  int entry;
  double stored_energy;
  double energy;
  double power;
} kWorkedPump[] = {
    {0, 1, 1.6460396039603962, 6584.158415841584},
    {0, 0.9, 1.4814356435643565, 5925.742574257426},
    {4, 1, 9.478820892967521, 3159.606964322507},
};

const struct {
  int entry;
  double stored_energy;
  const char* full_gain;
} kWorkedGain[] = {
    {0, 1, "26789405349.2712"},
    {4, 1, "1.5603788275739"},
};

TEST_F(ArithmeticModeTest, FiguresGoWrongAt53BitsUntilTheModeIsEstablished) {
  LoadX87ControlWord(static_cast<std::uint16_t>((X87ControlWord() & ~kPrecisionControl) | kPrecision53));
  ASSERT_EQ(X87ControlWord() & kPrecisionControl, kPrecision53);

  // At 53 bits the first medium's pump comes out a few units low in the
  // last place: the trap is real, not hypothetical.
  const PumpFigures at_53_bits = PumpFor(0, 1);
  EXPECT_NE(at_53_bits.energy, 1.6460396039603962);
  EXPECT_NE(at_53_bits.power, 6584.158415841584);

  EstablishArithmeticMode();
  EXPECT_EQ(X87ControlWord() & kPrecisionControl, kPrecision64);
  EXPECT_EQ(X87ControlWord() & kRoundingControl, 0);
  for (const auto& c : kWorkedPump) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", stored energy " << c.stored_energy);
    const PumpFigures got = PumpFor(c.entry, c.stored_energy);
    EXPECT_EQ(got.energy, c.energy);
    EXPECT_EQ(got.power, c.power);
  }
  for (const auto& c : kWorkedGain) EXPECT_EQ(FullGainText(c.entry, c.stored_energy), c.full_gain) << c.entry;
}

TEST_F(ArithmeticModeTest, EstablishingTheModeResetsRoundingAndSubnormals) {
  // Round toward zero everywhere, subnormals flushed: a start no program
  // should trust.
  LoadX87ControlWord(static_cast<std::uint16_t>(X87ControlWord() | kRoundingControl));
  LoadMxcsr(Mxcsr() | kMxcsrRoundingControl | kMxcsrFlushToZero | kMxcsrDenormalsAreZero);

  EstablishArithmeticMode();
  EXPECT_EQ(X87ControlWord() & (kPrecisionControl | kRoundingControl), kPrecision64);
  EXPECT_EQ(Mxcsr() & (kMxcsrRoundingControl | kMxcsrFlushToZero | kMxcsrDenormalsAreZero), 0u);
  // Round toward zero would leave this a digit short.
  EXPECT_EQ(PumpFor(0, 1).energy, 1.6460396039603962);
}

TEST_F(ArithmeticModeTest, AnArithmeticErrorPutsTheModeBack) {
  LoadX87ControlWord(
      static_cast<std::uint16_t>((X87ControlWord() & ~kPrecisionControl) | kPrecision53 | kRoundingControl));
  LoadMxcsr(Mxcsr() | kMxcsrFlushToZero);
  // Not constants, so that the division happens at run time and leaves its
  // condition flag behind.
  volatile long double one = 1.0L;
  volatile long double zero = 0.0L;
  EXPECT_THROW((void)(Extended(one) / Extended(zero)), EZeroDivide);

  EXPECT_EQ(X87ControlWord() & (kPrecisionControl | kRoundingControl), kPrecision64);
  EXPECT_EQ(X87StatusWord() & kX87ConditionFlags, 0);
  EXPECT_EQ(Mxcsr() & (kMxcsrFlushToZero | kMxcsrConditionFlags), 0u);
  const PumpFigures got = PumpFor(0, 1);
  EXPECT_EQ(got.energy, 1.6460396039603962);
  EXPECT_EQ(got.power, 6584.158415841584);
}

}  // namespace
}  // namespace raylith
