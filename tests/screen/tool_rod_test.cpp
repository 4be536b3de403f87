// The rod a tool takes from the main window: the same rod whatever order
// the values were entered in, as raylith-calc's rows take it, and what a
// tool is told while there is none.
#include "raylith/screen/tool_rod.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "raylith/screen/rod_row.h"

namespace raylith {
namespace {

void ExpectSameRod(const StoredRod& a, const StoredRod& b, const std::string& what) {
  EXPECT_EQ(a.rod_area, b.rod_area) << what;
  EXPECT_EQ(a.stored_energy, b.stored_energy) << what;
  EXPECT_EQ(a.saturation_fluence, b.saturation_fluence) << what;
  EXPECT_EQ(a.sigma_las, b.sigma_las) << what;
  EXPECT_EQ(a.sigma_abs, b.sigma_abs) << what;
  EXPECT_EQ(a.gain_exponent, b.gain_exponent) << what;
}

RodScreen Typed(RodScreen screen, std::string RodScreen::*box, const std::string& text, void (*action)(RodScreen&)) {
  screen.*box = text;
  action(screen);
  return screen;
}

// After Return in the diameter box the area the rod stores is the computed
// one, which its text rounds. raylith-calc reads the text back; a window
// that typed the diameter last must give the same rod.
TEST(ToolRod, EveryEntryOrderTakesTheRodOfRaylithCalcsRow) {
  const RodScreen start = RodScreen::Starting(MediumList(), kDecimalPointFormat);
  int areas_that_differ_from_their_text = 0;
  for (int k = 100; k <= 2099; ++k) {
    char diameter[16];
    std::snprintf(diameter, sizeof diameter, "%d.%03d", k / 1000, k % 1000);
    for (const char* stored_energy : {"1", "0.7"}) {
      const std::string what = std::string(diameter) + " cm, " + stored_energy + " J";
      RodEntries entries;
      entries.diameter = diameter;
      entries.stored_energy = stored_energy;
      const RodRow row = ComputeRodRow(start, entries);
      ASSERT_FALSE(row.error) << what;
      const StoredRod calc = StoredRodOf(row.screen);

      // The stored energy first, the diameter last.
      const RodScreen energy_first = Typed(Typed(start, &RodScreen::stored_energy, stored_energy, StoredEnergyEntered),
                                           &RodScreen::diameter, diameter, DiameterEntered);
      ASSERT_EQ(energy_first.area, row.screen.area) << what;
      ExpectSameRod(StoredRodOf(energy_first), calc, what + ", diameter last");
      if (energy_first.calculation.RodValues.rod_area != calc.rod_area) ++areas_that_differ_from_their_text;

      // The area the window showed, typed last.
      const RodScreen area_last = Typed(Typed(start, &RodScreen::stored_energy, stored_energy, StoredEnergyEntered),
                                        &RodScreen::area, row.screen.area, AreaEntered);
      ExpectSameRod(StoredRodOf(area_last), calc, what + ", area last");
    }
  }
  // The table holds the cases that tell the area's text from its value.
  EXPECT_GT(areas_that_differ_from_their_text, 100);
}

TEST(ToolRod, NamesWhatIsMissingAndKeepsTheMainWindowsTexts) {
  const RodScreen start = RodScreen::Starting(MediumList(), kDecimalPointFormat, 4);
  const ToolRod none = RodForTools(std::nullopt, start);
  EXPECT_FALSE(none.rod);
  EXPECT_EQ(none.missing, "no rod yet: the main window has computed nothing");
  EXPECT_EQ(none.medium, "Ruby (Al2O3:Cr)");

  struct Case {
    std::string RodScreen::*box;
    const char* text;
    const char* missing;
  };
  const Case cases[] = {
      {&RodScreen::diameter, "0.6x", "rod diameter is missing: "},
      {&RodScreen::area, "", "rod section area is missing: "},
      {&RodScreen::stored_energy, "two", "stored energy is missing: "},
  };
  for (const Case& c : cases) {
    RodScreen screen = start;
    screen.*c.box = c.text;
    const ToolRod rod = ToolRodAfterAction(screen, "the report's message");
    EXPECT_FALSE(rod.rod) << c.text;
    EXPECT_EQ(rod.missing, std::string(c.missing) + "the report's message") << c.text;
    EXPECT_EQ(rod.medium_index, 4);
    EXPECT_EQ(rod.diameter, screen.diameter);
  }
}

}  // namespace
}  // namespace raylith
