#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
// state, which every fuzzer compares with after each call. libFuzzer's
// start-up hook (fuzz_support.cpp) calls it before the first input, so
// every input, the first as well, runs in the same mode.
const UnitState& StartedUnit();

// One input, read front to back in the layout a fuzzer describes. Past the
// end every byte reads as zero, so that any input, however short, fills the
// whole layout and none is wasted.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

  // The next sizeof(T) bytes as the machine stores a T (little-endian).
  template <class T>
  T Take() {
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  // The next `length` bytes as text, fewer where the input ends first.
  std::string_view Text(std::size_t length) {
    const std::size_t start = position_ < size_ ? position_ : size_;
    const std::size_t n = length < size_ - start ? length : size_ - start;
    position_ = start + n;
    return {reinterpret_cast<const char*>(data_) + start, n};
  }

  std::string_view Rest() { return Text(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace raylith::fuzz
