#pragma once

#include <gtest/gtest.h>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"

namespace raylith::testing {

// Each test starts as a calculation starts: nothing loaded, every rod value
// zero, the catalogue to choose from, "." and "," as separators.
class PhysicsTest : public ::testing::Test {
 protected:
  const MediumList media;
  ActiveMediumValues medium;
  RodState rod;
  const NumberFormatSettings format = kDecimalPointFormat;
};

}  // namespace raylith::testing
