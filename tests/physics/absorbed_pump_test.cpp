#include "raylith/physics/absorbed_pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {
namespace {

class AbsorbedPumpTest : public testing::PhysicsTest {
 protected:
  void Setup(int entry, double diameter, double stored_energy) {
    medium = MediumValuesAt(media, entry);
    rod.rod_diameter = diameter;
    ComputeRodArea(rod);
    rod.stored_energy = stored_energy;
  }
  // A rod length read from text, counting how often it was asked for.
  RodLengthSource LengthText(std::string text) {
    return [this, text] {
      ++length_reads_;
      return ParseDecimal(text, format);
    };
  }
  int length_reads_ = 0;
};

TEST_F(AbsorbedPumpTest, WorkedValues) {
  const struct {
    int entry;
    double stored_energy;
    double energy;
    double power;
    const char* energy_caption;
    const char* power_caption;
  } cases[] = {
      {0, 1, 1.6460396039603962, 6584.158415841584, "1.6 J", "6.6E3 W"},
      {0, 0.9, 1.4814356435643565, 5925.742574257426, "1.5 J", "5.9E3 W"},
      {8, 1, 1.0856225809496838, 271405645.2374209, "1.1 J", "2.7E8 W"},
      {4, 1, 9.478820892967521, 3159.606964322507, "9.5 J", "3.2E3 W"},
      {4, 2.1, 11.21382089296752, 3737.94029765584, "11 J", "3.7E3 W"},
      {4, 0, 7.901548165694794, 2633.8493885649314, "7.9 J", "2.6E3 W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", stored energy " << c.stored_energy);
    Setup(c.entry, 0.5, c.stored_energy);
    ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
    EXPECT_EQ(rod.absorbed_pump_energy, c.energy);
    EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), c.energy_caption);
    EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), c.power_caption);
    EXPECT_EQ(AbsorbedPumpPower(medium, rod), c.power);
  }
}

// A quasi-three-level medium bleaches only the share of its ions that makes
// it transparent, sigma_abs / (sigma_las + sigma_abs), not half of them; an
// ion density of its own replaces ruby's. An illustrative Yb:YAG (sigma_las
// 2.0e-20, sigma_abs 1.1e-21 cm^2, 1030 nm, pumped at 940 nm, 0.95 ms),
// diameter 0.5, 1 J stored, rod 10 cm. By hand: the share is 1.1 / 21.1 =
// 0.0521327014218009; the first term 1.03e-6 / 9.4e-7 = 1.095744680851064.
// The bleaching term area * 10 * density * hv_las * share and the two
// roundings after it were worked out step by step in 64-bit arithmetic
// (Python's mpmath at 64 bits, then 53), with hv_las = 1.9281553398058251e-19
// J and the area 0.1963495375: with ruby's 2.25e19 ions a cm^3 it is
// 0.444083513159999 J, with 1.38e20 it is 2.72371221404799 J.
TEST_F(AbsorbedPumpTest, QuasiThreeLevelMediumBleachesItsTransparencyShare) {
  const struct {
    std::optional<double> ion_density;
    double energy;
    double power;
    const char* energy_caption;
    const char* power_caption;
  } cases[] = {
      {std::nullopt, 1.9247852425138285, 2026.0897289619247, "1.9 J", "2E3 W"},
      {1.38e20, 4.7743211186238197, 5025.6011774987574, "4.8 J", "5E3 W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.energy_caption);
    const AddedMedium yb_yag[] = {{{"Yb:YAG", 2.0e-20, 1.03e-6, 9.5e-4, 9.4e-7, 0.2, 3, 1.1e-21, c.ion_density}, ""}};
    medium = MediumValuesAt(MediumList(yb_yag), 19);
    rod.rod_diameter = 0.5;
    ComputeRodArea(rod);
    rod.stored_energy = 1;
    ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
    EXPECT_EQ(rod.absorbed_pump_energy, c.energy);
    EXPECT_EQ(AbsorbedPumpPower(medium, rod), c.power);
    EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), c.energy_caption);
    EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), c.power_caption);
  }
}

// Without sigma_abs and ion_density a three-level medium of the file is
// ruby: sigma_abs = sigma_las makes the share exactly one half.
TEST_F(AbsorbedPumpTest, ThreeLevelMediumWithoutTheNewConstantsIsRuby) {
  const AddedMedium ruby_copy[] = {{{"My ruby", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3}, ""}};
  medium = MediumValuesAt(MediumList(ruby_copy), 19);
  EXPECT_EQ(medium.sigma_abs, 2.5e-20);
  EXPECT_EQ(medium.ion_density, 2.25e19);
  EXPECT_EQ(TransparencyFraction(medium.sigma_las, medium.sigma_abs).Value(), 0.5L);
  rod.rod_diameter = 0.5;
  ComputeRodArea(rod);
  rod.stored_energy = 1;
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(rod.absorbed_pump_energy, 9.478820892967521);
}

TEST_F(AbsorbedPumpTest, RodLengthIsReadOnlyForThreeLevelMedia) {
  Setup(0, 0.5, 1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("not a number"));
  EXPECT_EQ(length_reads_, 0);
  EXPECT_EQ(rod.absorbed_pump_energy, 1.6460396039603962);

  Setup(4, 0.5, 1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(length_reads_, 1);
}

TEST_F(AbsorbedPumpTest, BadRodLengthFailsAfterTheFirstStore) {
  Setup(4, 0.5, 1);
  rod.absorbed_pump_energy = 42;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("ten")), EConvertError);
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);  // the first term
}

TEST_F(AbsorbedPumpTest, OverflowKeepsThePreviousStore) {
  Setup(0, 0.5, 1.5e308);
  rod.absorbed_pump_energy = 42;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10")), EOverflow);
  EXPECT_EQ(rod.absorbed_pump_energy, 42);

  Setup(4, 0.5, 1);
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("1e400")), EOverflow);  // at the rod length's store
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);

  Setup(4, 1e150, 1);
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("1e10")), EOverflow);  // at the sum's store
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);
}

TEST_F(AbsorbedPumpTest, PowerOverflowsOnlyAtItsOwnRounding) {
  Setup(8, 0.5, 1e300);  // tau_las 4e-9
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "1.1E300 J");
  EXPECT_THROW(AbsorbedPumpPowerCaption(medium, rod, format), EOverflow);
}

TEST_F(AbsorbedPumpTest, SpecialValuesPassThrough) {
  Setup(4, 0.5, 1);
  rod.stored_energy = std::nan("");
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "Nan J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "Nan W");

  Setup(0, 0.5, -1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "-1.6 J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "-6.6E3 W");

  Setup(4, 0.5, 1);
  rod.rod_area = INFINITY;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("0")), EInvalidOp);
}

TEST_F(AbsorbedPumpTest, ZeroRodLengthRoundsTheFirstQuotientOnce) {
  // With a stored energy of 0.3 the first term 0.3785454545454545 is rounded
  // before the division by 0.8; the four-level formula, which keeps it in
  // extended precision, would end in 0.4731818181818182.
  Setup(4, 0.5, 0.3);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("0"));
  EXPECT_EQ(rod.absorbed_pump_energy, 0.47318181818181815);
  EXPECT_EQ(length_reads_, 1);
}

}  // namespace
}  // namespace raylith
