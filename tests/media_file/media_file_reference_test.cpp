// Numbers of the media file against the exact big-integer conversion of
// tests/reference: random decimals of up to 25 significant digits, as TOML
// writes them, must read as their nearest binary64.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "nearest_binary.h"
#include "raylith/media_file/media_file.h"

namespace raylith {
namespace {

std::mt19937_64& Rng() {
  static std::mt19937_64 rng(0x70'6d'1e'5eedULL);
  return rng;
}

int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Rng()); }

std::string Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + Uniform(0, 9)));
  return digits;
}

// d.ddd...e±x, ddd.ddd or an integer, as a TOML float or integer.
std::string RandomNumber() {
  switch (Uniform(0, 2)) {
    case 0:
      return std::to_string(Uniform(1, 9)) + "." + Digits(Uniform(1, 24)) + "e" + std::to_string(Uniform(-320, 307));
    case 1: return std::to_string(Uniform(1, 9)) + Digits(Uniform(0, 8)) + "." + Digits(Uniform(1, 16));
    default: return std::to_string(Uniform(1, 9)) + Digits(Uniform(0, 17));  // below 2^63
  }
}

TEST(MediaFileAgainstReference, RandomNumbersReadAsTheirNearestBinary64) {
  for (int file = 0; file < 20; ++file) {
    std::vector<std::string> written;
    std::string text;
    for (int i = 0; i < 1000; ++i) {
      written.push_back(RandomNumber());
      text += "[[medium]]\nname = \"M" + std::to_string(i) + "\"\nsigma_las = " + written.back() +
              "\nlambda_las = 1\ntau_las = 1\nlambda_pump = 1\n";
    }
    const MediaFileContents contents = ParseMediaFile("media.toml", text);
    ASSERT_TRUE(contents.problems.empty()) << contents.problems.front();
    ASSERT_EQ(contents.media.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      const std::uint64_t nearest = reference::testing::NearestDouble(written[i]);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(contents.media[i].sigma_las), nearest) << written[i];
    }
  }
}

}  // namespace
}  // namespace raylith
