#pragma once

#include "raylith/numeric/number_format.h"

namespace raylith::testing {

// Sets the process-wide separators for one test and puts back what was
// there before, so tests cannot leak a locale into each other.
class ScopedNumberFormat {
 public:
  ScopedNumberFormat(char decimal_separator, char thousands_separator) : saved_(NumberFormat) {
    NumberFormat = NumberFormatSettings{decimal_separator, thousands_separator};
  }
  ~ScopedNumberFormat() { NumberFormat = saved_; }
  ScopedNumberFormat(const ScopedNumberFormat&) = delete;
  ScopedNumberFormat& operator=(const ScopedNumberFormat&) = delete;

 private:
  NumberFormatSettings saved_;
};

}  // namespace raylith::testing
