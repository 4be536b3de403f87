#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace raylith::fuzz {

// Prints what went wrong and aborts, which libFuzzer records as a finding
// together with the input that caused it.
[[noreturn]] void Fault(std::string_view what, std::string_view detail = {});

// Text shown for any byte string: printable bytes as they are, others as \xNN.
std::string Printable(std::string_view bytes);

// What is wrong with `text` as a number text of the general format with at
// most `max_digits` significant digits and `decimal_separator`; empty when
// nothing is. The words "Nan", "+Inf" and "-Inf" are accepted here; whether
// the value called for them is for the caller to say.
std::string GrammarFault(std::string_view text, char decimal_separator, int max_digits);

// The floating-point unit as the program relies on it between two steps:
// the mode set at start-up, and an empty register stack. An operation that
// leaves a register behind or changes the mode breaks every later
// computation of the process, not the one that did it.
class UnitState {
 public:
  UnitState();  // records the mode in force now
  void ExpectUnchanged(std::string_view after) const;

 private:
  std::uint16_t control_word_;
};

// Puts the unit into the program's arithmetic mode once and returns that
// state, which every fuzzer compares with after each call.
const UnitState& StartedUnit();

}  // namespace raylith::fuzz
