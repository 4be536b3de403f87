#pragma once

#include "raylith/numeric/extended.h"

namespace raylith {

// η, the root in (0, 1) of r η = −ln(1 − η) for r > 1 (the share of the
// inversion a Q-switched pulse takes out), given r and ε = r − 1 both to
// extended precision: near the threshold the root follows ε, whose digits an
// r next to 1 no longer holds. In Lambert's terms η = 1 + W0(−r e^−r) / r,
// but the iteration below never forms −r e^−r + 1/e, which cancels there.
Extended EnergyUtilisation(Extended r, Extended excess);

// x − ln(1 + x) for x > −1, without the cancellation for small x (a series
// there); as r − 1 − ln r it is the peak power's factor.
Extended ExcessOverLog(Extended x);

}  // namespace raylith
