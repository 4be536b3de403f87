/*
 * Shared support for the fuzzers: reporting a fault and aborting, showing bytes printably,
 * checking a number text against the general format's grammar, and watching the x87 unit.
 * StartedUnit sets the arithmetic mode once, through LLVMFuzzerInitialize before the first input,
 * and records that control word in one UnitState. Fuzzers then call ExpectUnchanged after each
 * operation; it compares the control word with the recorded one and reads the tag word to find
 * registers left on the stack. GrammarFault checks only the form of a text; whether the value
 * called for it is left to the caller.
 */
#include "fuzz_support.h"

#include "raylith/numeric/extended.h"

#include <cstdio>
#include <cstdlib>

namespace raylith::fuzz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The x87 environment as FNSTENV stores it in 32-bit protected mode.
struct X87Environment {
  std::uint32_t control;
  std::uint32_t status;
  std::uint32_t tag;
  std::uint32_t instruction_pointer;
  std::uint32_t code_selector;
  std::uint32_t operand_pointer;
  std::uint32_t operand_selector;
};

std::uint16_t ControlWord() {
  std::uint16_t control;
  // The no-wait form stores the word without first raising any pending exception.
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

// Two bits per register, 11 for empty. Must not be inlined: the ABI
// guarantees an empty stack only at a call boundary.
[[gnu::noinline]] std::uint16_t TagWord() {
  X87Environment environment;
  asm volatile("fnstenv %0" : "=m"(environment));
  // FNSTENV masks every condition as a side effect; put the mode back.
  const auto control = static_cast<std::uint16_t>(environment.control);
  asm volatile("fldcw %0" : : "m"(control));
  // Each slot is 32 bits wide; only the low 16 bits hold the word.
  return static_cast<std::uint16_t>(environment.tag);
}

}  // namespace

void Fault(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "\n==== raylith fuzz fault: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
  // abort does not flush stdio streams, so the message is flushed first.
  std::fflush(stderr);
  std::abort();
}

std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, so a literal "\x41" in the input cannot pass for an escaped
    // byte; a newline shows as "\x0a".
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

std::string GrammarFault(std::string_view text, char decimal_separator, int max_digits) {
  if (text == "Nan" || text == "+Inf" || text == "-Inf") return {};
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;

  const std::size_t integer_begin = i;
  i = SkipDigits(text, i);
  const std::string_view integer = text.substr(integer_begin, i - integer_begin);
  if (integer.empty()) return "no digit before the separator";

  std::string_view fraction;
  const bool has_separator = i < text.size() && text[i] == decimal_separator;
  if (has_separator) {
    const std::size_t begin = ++i;
    i = SkipDigits(text, i);
    fraction = text.substr(begin, i - begin);
    if (fraction.empty()) return "a separator without fraction digits";
    // Checked before the exponent, so "1,50E-7" fails here.
    if (fraction.back() == '0') return "a trailing zero after the separator";
  }

  const bool has_exponent = i < text.size() && text[i] == 'E';
  bool exponent_negative = false;
  std::string_view exponent_digits;
  if (has_exponent) {
    ++i;
    exponent_negative = i < text.size() && text[i] == '-';
    if (exponent_negative) ++i;
    const std::size_t begin = i;
    i = SkipDigits(text, i);
    exponent_digits = text.substr(begin, i - begin);
    if (exponent_digits.empty()) return "an exponent without digits";
    if (exponent_digits[0] == '0') return "an exponent with a leading zero";
    // Six or more exponent digits exceed any extended exponent.
    if (exponent_digits.size() > 5) return "an exponent beyond the extended range";
  }
  if (i != text.size()) return "an unexpected character at offset " + std::to_string(i);
  if (integer.size() > 1 && integer[0] == '0') return "a leading zero";

  const auto digits = static_cast<std::size_t>(max_digits);
  if (has_exponent) {
    if (integer.size() != 1 || integer[0] == '0') return "exponent form without one non-zero leading digit";
    if (1 + fraction.size() > digits) return "too many significant digits";
    int exponent = 0;
    for (const char c : exponent_digits) exponent = exponent * 10 + (c - '0');
    if (exponent_negative) exponent = -exponent;
    // With max_digits 15, exponents -5 through 14 must be written positionally: "1E14" fails,
    // while "1E15" and "1E-6" pass.
    if (exponent >= -5 && exponent <= max_digits - 1) return "exponent form for a magnitude shown positionally";
    return {};
  }
  if (integer == "0") {
    // A bare "0" passes; "-0" does not.
    if (!has_separator) return negative ? "a negative zero" : "";
    // zeros is the index of the first non-zero fraction digit, never npos because a trailing zero
    // was already refused. "0,00001" gives 4 and passes; "0,000001" gives 5 and fails.
    const std::size_t zeros = fraction.find_first_not_of('0');
    if (zeros > 4) return "positional form below 1e-5";
    // Only digits from the first non-zero one count: "0,0123" with max_digits 2 has 3.
    if (fraction.size() - zeros > digits) return "too many significant digits";
    return {};
  }
  // With max_digits 15, a 16-digit integer part should have been written in exponent form.
  if (integer.size() > digits) return "positional form for a magnitude shown with an exponent";
  if (integer.size() + fraction.size() > digits) return "too many significant digits";
  return {};
}

UnitState::UnitState() : control_word_(ControlWord()) {}

void UnitState::ExpectUnchanged(std::string_view after) const {
  const std::uint16_t control = ControlWord();
  if (control != control_word_)
    Fault("the arithmetic mode changed", std::string(after) + ": control word " + std::to_string(control_word_) +
                                             " became " + std::to_string(control));
  const std::uint16_t tag = TagWord();
  // 0xffff is all eight registers tagged empty.
  if (tag != 0xffff)
    Fault("a value was left on the x87 register stack", std::string(after) + ": tag word " + std::to_string(tag));
}

const UnitState& StartedUnit() {
  static const UnitState* const state = [] {
    // The mode is set before the constructor records the control word, so the recorded word is the
    // program's mode; the lambda runs once, and later calls return the same state.
    EstablishArithmeticMode();
    return new UnitState();
  }();
  return *state;
}

}  // namespace raylith::fuzz

// libFuzzer calls this once before the first input when a fuzzer defines
// it; every fuzzer links this file, so each gets it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Called here so that the first input does not run before the mode is set.
  raylith::fuzz::StartedUnit();
  return 0;
}
