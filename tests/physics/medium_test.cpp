/*
 * Checks the built-in catalogue as MediumValuesAt loads it: the list texts, each entry's photon
 * energy, its constants, the fallback for indices outside the list and the eight report lines in
 * both decimal separators. The photon energy and Es are compared bit for bit, so they depend on
 * the extended-precision hc and on rounding only once.
 */
#include <gtest/gtest.h>

#include <string>

#include "medium_list_texts.h"
#include "medium_report_lines.h"
#include "physics_fixture.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/parameter_report.h"

namespace raylith {
namespace {

using MediumTest = testing::PhysicsTest;

TEST_F(MediumTest, ListTextsExactlyAsShown) {
  ASSERT_EQ(MediumCatalogue.size(), std::size(testing::kMediumListTexts));
  for (std::size_t i = 0; i < MediumCatalogue.size(); ++i)
    EXPECT_EQ(MediumCatalogue[i].list_text, testing::kMediumListTexts[i]) << i;
}

TEST_F(MediumTest, PhotonEnergyOfEveryEntryBitForBit) {
  // hc / lambda_las with hc held in extended precision, rounded once.
  const double hv_las[] = {
      1.8665413533834586e-19, 1.484304932735426e-19,  1.8735849056603774e-19, 1.882464454976303e-19,
      2.8616714697406336e-19, 2.336470588235294e-19,  2.602883355176933e-19,  2.378443113772455e-19,
      3.453913043478261e-19,  1.8735849056603773e-20, 1.8735849056603773e-20, 5.893175074183976e-19,
      5.893175074183976e-19,  3.8941176470588237e-19, 3.43598615916955e-19,   1.8968481375358165e-19,
      1.886039886039886e-19,  1.5276923076923076e-19, 1.8718190386427896e-19,
  };
  // Entries that share a wavelength share a photon energy: 9 and 10 both use 1.06e-5, and 11 and
  // 12 both use 3.37e-7. Entry 2's 1.06e-6 ends in ...774 where entries 9 and 10 end in ...773,
  // because each result is rounded on its own.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(MediumValuesAt(media, i).hv_las, hv_las[i]) << i;
}

TEST_F(MediumTest, ThePlanckConstantIsTheExtendedNumberNearestItsDecimal) {
  // For short decimals the parser gives the nearest extended number, so it
  // pins down the constant's width independently of the table above.
  const double hv_from_parsed = (ParseDecimal("1.986e-25", format) / Extended(1.064e-6)).ToDouble();
  EXPECT_EQ(MediumValuesAt(media, 0).hv_las, hv_from_parsed);
  EXPECT_NE(MediumValuesAt(media, 0).hv_las, 1.986e-25 / 1.064e-6);  // a binary64 hc is one unit off here
}

// Only entry 4 has three levels, and only entries 8, 11 and 12 have a pump loss of 0.01.
TEST_F(MediumTest, DefaultsAndOverridesPerEntry) {
  const struct {
    double sigma_las, lambda_las, tau_las, lambda_pump, pump_loss;
    int level_count;
  } entries[] = {
      {8.8e-19, 1.064e-6, 2.5e-4, 8.08e-7, 0.2, 4},  {1.5e-19, 1.338e-6, 2.5e-4, 8.08e-7, 0.2, 4},
      {1.3e-20, 1.06e-6, 4e-4, 8.08e-7, 0.2, 4},     {3.6e-20, 1.055e-6, 2.5e-4, 8.08e-7, 0.2, 4},
      {2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3},      {4.8e-20, 8.5e-7, 6.7e-5, 6.4e-7, 0.2, 4},
      {1.3e-20, 7.63e-7, 1.7e-4, 5.3e-7, 0.2, 4},    {3.3e-20, 8.35e-7, 8.8e-5, 6.3e-7, 0.2, 4},
      {2.2e-16, 5.75e-7, 4e-9, 5.35e-7, 0.01, 4},    {2e-19, 1.06e-5, 2e-6, 3.4e-6, 0.2, 4},
      {3e-18, 1.06e-5, 2e-5, 3.4e-6, 0.2, 4},        {2e-14, 3.37e-7, 2e-9, 1e-7, 0.01, 4},
      {4e-13, 3.37e-7, 1e-8, 1e-7, 0.01, 4},         {8.6e-14, 5.1e-7, 1e-7, 2e-7, 0.2, 4},
      {1.25e-13, 5.78e-7, 1e-7, 2e-7, 0.2, 4},       {1.8e-19, 1.047e-6, 4.85e-4, 8.08e-7, 0.2, 4},
      {1.2e-19, 1.053e-6, 4.85e-4, 8.08e-7, 0.2, 4}, {2.2e-20, 1.3e-6, 4.85e-4, 8.08e-7, 0.2, 4},
      {1.5e-19, 1.061e-6, 2.5e-4, 8.08e-7, 0.2, 4},
  };
  ASSERT_EQ(std::size(entries), MediumCatalogue.size());
  for (int i = 0; i < 19; ++i) {
    const auto& e = entries[i];
    const ActiveMediumValues m = MediumValuesAt(media, i);
    EXPECT_EQ(m.sigma_las, e.sigma_las) << i;
    EXPECT_EQ(m.lambda_las, e.lambda_las) << i;
    EXPECT_EQ(m.tau_las, e.tau_las) << i;
    EXPECT_EQ(m.lambda_pump, e.lambda_pump) << i;
    EXPECT_EQ(m.pump_loss, e.pump_loss) << i;
    EXPECT_EQ(m.level_count, e.level_count) << i;
  }
}

// 19 is one past the last entry; the signed extremes show that both negative and large indices
// fall back to entry 0.
TEST_F(MediumTest, IndicesOutsideTheListLoadTheFirstEntry) {
  const ActiveMediumValues first = MediumValuesAt(media, 0);
  for (std::int32_t index : {-1, -2, 19, 20, 1000, INT32_MIN, INT32_MAX}) {
    const ActiveMediumValues m = MediumValuesAt(media, index);
    EXPECT_EQ(m.sigma_las, first.sigma_las) << index;
    EXPECT_EQ(m.hv_las, 1.8665413533834586e-19) << index;
    EXPECT_EQ(m.level_count, 4) << index;
    EXPECT_EQ(m.pump_loss, 0.2) << index;
  }
}

TEST_F(MediumTest, ParameterReportLines) {
  for (int entry = 0; entry < 19; ++entry) {
    const auto lines = MediumParameterLines(MediumValuesAt(media, entry), format);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(lines[i], testing::kMediumReportLines[entry][i]) << "entry " << entry << " line " << i + 1;
  }
  // Es is hv_las / sigma_las, so entry 8 gives 3.4539e-19 / 2.2e-16 = 0.00157. Entry 12 gives
  // 5.893e-19 / 4e-13 = 1.473e-6, which shows in E form.
  const auto rhodamine = MediumParameterLines(MediumValuesAt(media, 8), format);
  EXPECT_EQ(rhodamine[2], "tau_las=4E-9sec");
  EXPECT_EQ(rhodamine[3], "tau_las=0.004mcs");
  EXPECT_EQ(rhodamine[6], "Es=0.0015699604743083J/cm^2");
  EXPECT_EQ(MediumParameterLines(MediumValuesAt(media, 12), format)[6], "Es=1.47329376854599E-6J/cm^2");
}

TEST_F(MediumTest, ReportUsesTheDecimalSeparator) {
  // Only the comma's place in the output is checked; the decimal point turns into ',' in both
  // plain and E-form numbers.
  constexpr NumberFormatSettings comma{',', '.'};
  const auto lines = MediumParameterLines(MediumValuesAt(media, 0), comma);
  EXPECT_EQ(lines[6], "Es=0,212106971975393J/cm^2");
  EXPECT_EQ(lines[0], "sigma_las=8,8E-19cm^2");
}

}  // namespace
}  // namespace raylith
