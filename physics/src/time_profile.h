#pragma once

#include "raylith/numeric/extended.h"
#include "raylith/physics/pulse_shape.h"

namespace raylith {

// A pulse shape of unit energy in time, t in ns from its centre.
struct ShapeAt {
  Extended rate;        // s(t), 1/ns, with ∫ s dt = 1
  Extended cumulative;  // S(t) = ∫ s from −∞ to t; formed without 1 − ... in the leading edge
  Extended log_slope;   // s'(t) / s(t), 1/ns
};

class TimeProfile {
 public:
  // shape is not flat; width_ns > 0.
  TimeProfile(PulseShape shape, Extended width_ns) : shape_(shape), width_(width_ns) {}

  ShapeAt At(Extended t) const;
  Extended PeakRate() const;  // s(0)
  // The time |t| at which s(t) = s(0) · e^(−drop), drop ≥ 0.
  Extended Reach(Extended drop) const;

  PulseShape Shape() const { return shape_; }
  Extended Width() const { return width_; }

 private:
  PulseShape shape_;
  Extended width_;
};

}  // namespace raylith
