#pragma once

#include <gtest/gtest.h>

#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "scoped_number_format.h"

namespace raylith::testing {

// Each test starts from the process's start-up state: nothing loaded, every
// rod value zero, "." and "," as separators.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    ActiveMedium = ActiveMediumValues{};
    RodValues = RodState{};
  }
  ~PhysicsTest() override {
    ActiveMedium = ActiveMediumValues{};
    RodValues = RodState{};
  }

 private:
  ScopedNumberFormat number_format_{'.', ','};
};

}  // namespace raylith::testing
