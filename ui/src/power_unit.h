#pragma once

namespace raylith {

// The unit a plot draws a power in: W, kW, MW or GW, whichever keeps the
// peak's digits few, so that the axis reads 32 MW rather than 3.2e+07 W.
struct PowerUnit {
  double watts;
  const char* name;
};

inline PowerUnit PowerUnitFor(double peak) {
  if (peak >= 1e9) return {1e9, "GW"};
  if (peak >= 1e6) return {1e6, "MW"};
  if (peak >= 1e3) return {1e3, "kW"};
  return {1, "W"};
}

}  // namespace raylith
