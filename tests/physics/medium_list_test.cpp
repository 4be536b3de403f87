// The list of media: the catalogue, then the media added at start-up, and
// MediumValuesAt loading from it.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "medium_list_texts.h"
#include "medium_report_lines.h"
#include "physics_fixture.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_list.h"
#include "raylith/physics/parameter_report.h"

namespace raylith {
namespace {

using MediumListTest = testing::PhysicsTest;

// Copies of the first entry and of ruby, each under a name of its own.
const LaserMedium kYagCopy{"My YAG", 8.8e-19, 1.064e-6, 2.5e-4, 8.08e-7, 0.2, 4};
const LaserMedium kRubyCopy{"My ruby", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3};

TEST_F(MediumListTest, WithoutAddedMediaItIsTheCatalogueItself) {
  EXPECT_EQ(media.Entries().data(), MediumCatalogue.data());
  EXPECT_EQ(media.size(), 19u);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(media.Source(i), "") << i;
  // Nothing added is the catalogue too.
  EXPECT_EQ(MediumList(std::span<const AddedMedium>()).Entries().data(), MediumCatalogue.data());
}

TEST_F(MediumListTest, AddedMediaFollowTheCatalogueInTheirOrder) {
  const AddedMedium added[] = {{kYagCopy, ""}, {kRubyCopy, "a data sheet"}};
  const MediumList list(added);
  ASSERT_EQ(list.size(), 21u);
  for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(list[i].list_text, testing::kMediumListTexts[i]) << i;
  EXPECT_EQ(list[19].list_text, "My YAG");
  EXPECT_EQ(list[20].list_text, "My ruby");
  EXPECT_EQ(list[20].level_count, 3);
  EXPECT_EQ(list.Source(4), "");
  EXPECT_EQ(list.Source(19), "");
  EXPECT_EQ(list.Source(20), "a data sheet");
  EXPECT_EQ(list.Source(21), "");
}

// The list keeps texts of its own: the caller's may go away at once, and so
// may the list a copy was taken from.
TEST_F(MediumListTest, KeepsItsOwnCopiesOfTheTexts) {
  MediumList list;
  {
    // Longer than any short-string buffer, so that freeing them shows.
    std::vector<std::string> names = {std::string(50, 'a'), std::string(50, 'b')};
    std::string source(200, 's');
    std::vector<AddedMedium> added;
    for (const std::string& name : names) {
      LaserMedium medium = kYagCopy;
      medium.list_text = name;
      added.push_back({medium, source});
    }
    const MediumList original(added);
    list = original;
    for (std::string& name : names) name.assign(name.size(), '?');
    source.assign(source.size(), '?');
  }
  EXPECT_EQ(list[19].list_text, std::string(50, 'a'));
  EXPECT_EQ(list[20].list_text, std::string(50, 'b'));
  EXPECT_EQ(list.Source(20), std::string(200, 's'));
  EXPECT_EQ(media.Entries().data(), MediumCatalogue.data());
}

TEST_F(MediumListTest, AnAddedCopyOfTheFirstEntryLoadsAsItDoes) {
  const AddedMedium added[] = {{kYagCopy, ""}, {kRubyCopy, ""}};
  const MediumList list(added);
  const ActiveMediumValues copy = MediumValuesAt(list, 19);
  EXPECT_EQ(copy.hv_las, 1.8665413533834586e-19);
  const auto lines = MediumParameterLines(copy, format);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[i], testing::kMediumReportLines[0][i]) << "line " << i + 1;
  const auto ruby_lines = MediumParameterLines(MediumValuesAt(list, 20), format);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ruby_lines[i], testing::kMediumReportLines[4][i]) << "line " << i + 1;
  EXPECT_EQ(MediumValuesAt(list, 20).level_count, 3);
}

// Past the last added medium, as before the first, the first entry loads.
TEST_F(MediumListTest, AnIndexBeyondTheLongerListLoadsTheFirstEntry) {
  const AddedMedium added[] = {{kRubyCopy, ""}};
  const MediumList list(added);
  EXPECT_EQ(MediumValuesAt(list, 19).level_count, 3);
  for (std::int32_t index : {-1, 20, 1000, INT32_MAX}) {
    const ActiveMediumValues m = MediumValuesAt(list, index);
    EXPECT_EQ(m.sigma_las, 8.8e-19) << index;
    EXPECT_EQ(m.hv_las, 1.8665413533834586e-19) << index;
    EXPECT_EQ(m.level_count, 4) << index;
  }
}

// sigma_abs and ion_density: the built-in media take their kind's (none
// absorbs but ruby, as strongly as it emits; ruby's 2.25e19 ions a cm^3), an
// added medium its own; the eight lines of the list are those of the same
// constants without them.
TEST_F(MediumListTest, AbsorptionAndIonDensityAreTheMediumsOwnOrItsKinds) {
  for (std::int32_t i = 0; i < 19; ++i) {
    const ActiveMediumValues m = MediumValuesAt(media, i);
    EXPECT_EQ(m.sigma_abs, i == 4 ? 2.5e-20 : 0.0) << i;
    EXPECT_EQ(m.ion_density, 2.25e19) << i;
  }
  const LaserMedium plain{"Yb:YAG plain", 2.0e-20, 1.03e-6, 9.5e-4, 9.4e-7, 0.2, 3};
  LaserMedium own = plain;
  own.list_text = "Yb:YAG";
  own.sigma_abs = 1.1e-21;
  own.ion_density = 1.38e20;
  const AddedMedium added[] = {{plain, ""}, {own, ""}};
  const MediumList list(added);
  const ActiveMediumValues with_own = MediumValuesAt(list, 20);
  EXPECT_EQ(with_own.sigma_abs, 1.1e-21);
  EXPECT_EQ(with_own.ion_density, 1.38e20);
  EXPECT_EQ(MediumValuesAt(list, 19).sigma_abs, 2.0e-20);
  EXPECT_EQ(MediumParameterLines(with_own, format), MediumParameterLines(MediumValuesAt(list, 19), format));
}

}  // namespace
}  // namespace raylith
