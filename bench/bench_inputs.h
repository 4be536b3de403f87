#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace raylith::bench {

// Every case of a group walks the same list, in the same order, so that the
// ratios compare the conversions and nothing else. The lists are drawn from
// a fixed seed: the same on every run and every machine.
inline constexpr std::size_t kMixSize = 2048;

// Everyday values (the catalogue, its derived constants, the worked results,
// short typed numbers) mixed with random values that are small (below 1e-5),
// middling, huge (above 1e15) and subnormal.
const std::vector<double>& Binary64Mix();

// The same kinds of values as results of extended arithmetic: full 64-bit
// significands, plus magnitudes beyond the binary64 range and extended
// subnormals.
const std::vector<long double>& ExtendedMix();

// Decimal texts as the parsers meet them: what a user types for the
// everyday values, the shortest round-trip text of the random ones, and a
// few long digit strings. Every parser under test accepts every text.
const std::vector<std::string>& DecimalTexts();

}  // namespace raylith::bench
