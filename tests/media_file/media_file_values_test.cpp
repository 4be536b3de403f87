#include <gtest/gtest.h>

#include <string>

#include "media_file_case.h"
#include "raylith/media_file/media_file.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith {
namespace {

using testing::MediumWith;

// The value of lambda_pump as written in an otherwise valid file: a key
// that takes every finite number above 0, where a sigma_las or tau_las as
// small as the smallest binary64 would make Es or Is overflow.
double LambdaPumpAsRead(const std::string& written) {
  const MediaFileContents contents = ParseMediaFile("media.toml", MediumWith("lambda_pump", written));
  EXPECT_TRUE(contents.problems.empty()) << written << ": " << contents.problems.front();
  return contents.media.empty() ? 0 : contents.media.front().lambda_pump;
}

TEST(MediaFileValues, EachNumberIsTheNearestBinary64) {
  // Worked out by hand from the binary64 neighbours of each decimal; ties
  // go to the even significand.
  const struct {
    const char* written;
    double nearest;
  } cases[] = {
      {"0.5", 0x1p-1},
      {"0.1", 0x1.999999999999ap-4},  // 0x1.999...9|99... rounds up
      // 1 + 2^-53 exactly, halfway between 1 and the next binary64: even.
      {"1.00000000000000011102230246251565404236316680908203125", 0x1p0},
      {"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p0},
      {"9007199254740993.0", 0x1p53},  // 2^53 + 1: halfway, to even
      {"9007199254740993.0000000000000001", 0x1.0000000000001p53},
      // Integers, whose nearest binary64 is found the same way.
      {"1", 0x1p0},
      {"+5", 0x1.4p2},
      {"1_000", 0x1.f4p9},
      {"9007199254740993", 0x1p53},                   // 2^53 + 1: to even
      {"9007199254740995", 0x1.0000000000002p53},     // 2^53 + 3: to even, upwards
      {"9223372036854775295", 0x1.fffffffffffffp62},  // 2^63 - 513: 511 from 2^63 - 1024, 513 from 2^63
      {"9223372036854775296", 0x1p63},                // 2^63 - 512: halfway, to even
      {"9223372036854775807", 0x1p63},                // 2^63 - 1
      // The ends of the range.
      {"1.7976931348623157e308", 0x1.fffffffffffffp1023},
      {"2.2250738585072014e-308", 0x1p-1022},
      // Below the halfway point 2.22507385850720113605...e-308 between the
      // largest subnormal and the smallest normal number.
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"4.9406564584124654e-324", 0x1p-1074},
      // Just above half the smallest subnormal, 2.47032822920623272088...e-324.
      {"2.4703282292062328e-324", 0x1p-1074},
  };
  for (const auto& c : cases) EXPECT_EQ(LambdaPumpAsRead(c.written), c.nearest) << c.written;
}

TEST(MediaFileValues, EveryKeyLandsInItsField) {
  const MediaFileContents contents = ParseMediaFile("media.toml",
                                                    "[[medium]]\n"
                                                    "name = \"Ti:sapphire\"\n"
                                                    "sigma_las = 0.5\n"
                                                    "lambda_las = 0.25\n"
                                                    "tau_las = 2\n"
                                                    "lambda_pump = 0.125\n"
                                                    "pump_loss = 0.75\n"
                                                    "level_count = 3\n"
                                                    "source = \"\"\"\nMoulton, JOSA B 3 (1986)\"\"\"\n");
  ASSERT_EQ(contents.media.size(), 1u);
  const UserMedium& m = contents.media.front();
  EXPECT_EQ(m.name, "Ti:sapphire");
  EXPECT_EQ(m.sigma_las, 0.5);
  EXPECT_EQ(m.lambda_las, 0.25);
  EXPECT_EQ(m.tau_las, 2.0);
  EXPECT_EQ(m.lambda_pump, 0.125);
  EXPECT_EQ(m.pump_loss, 0.75);
  EXPECT_EQ(m.level_count, 3);
  EXPECT_EQ(m.source, "Moulton, JOSA B 3 (1986)");  // a first newline in """ is not part of the string
}

TEST(MediaFileValues, DefaultsAreThoseOfTheBuiltInEntries) {
  const MediaFileContents contents = ParseMediaFile("media.toml", testing::ValidMedium("Ti:sapphire"));
  ASSERT_EQ(contents.media.size(), 1u);
  const UserMedium& m = contents.media.front();
  EXPECT_EQ(m.pump_loss, MediumCatalogue[0].pump_loss);
  EXPECT_EQ(m.pump_loss, 0x1.999999999999ap-3);  // 0.2
  EXPECT_EQ(m.level_count, 4);
  EXPECT_EQ(m.source, "");
}

}  // namespace
}  // namespace raylith
