#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/quoted.h"

namespace raylith::python {

// A value as the engine reads it: the text a user would type for it. A
// Python float becomes its shortest round-trip decimal (the digits Python's
// repr shows, what the user wrote), so that diameter=0.6 computes with the
// same 80-bit value as raylith-calc --diameter 0.6, never with the binary64
// nearest to 0.6 widened.
std::string DecimalTextOf(double value);
// A float32 (numpy's) by its own shortest digits: 0.1f is "0.1", as numpy
// shows it, not the 0.100000001490116 of its binary64 value.
std::string DecimalTextOf(float value);

// One numeric argument of a batch: the same text for every element (a
// Python scalar or a str), or one binary64 (or float32) per element.
class ElementInput {
 public:
  ElementInput() = default;  // absent
  ElementInput(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)), given_(true) {}
  ElementInput(std::string name, const double* values) : name_(std::move(name)), values_(values), given_(true) {}
  ElementInput(std::string name, const float* values) : name_(std::move(name)), floats_(values), given_(true) {}
  // A word per element (a choice such as the pulse's shape), kept alive by
  // the caller while the batch runs.
  ElementInput(std::string name, const std::vector<std::string>* words)
      : name_(std::move(name)), words_(words), given_(true) {}

  bool Given() const { return given_; }
  bool IsShared() const { return values_ == nullptr && floats_ == nullptr && words_ == nullptr; }
  const std::string& Name() const { return name_; }
  std::string TextAt(std::size_t element) const {
    if (values_ != nullptr) return DecimalTextOf(values_[element]);
    if (floats_ != nullptr) return DecimalTextOf(floats_[element]);
    if (words_ != nullptr) return (*words_)[element];
    return text_;
  }

 private:
  std::string name_;
  std::string text_;
  const double* values_ = nullptr;
  const float* floats_ = nullptr;
  const std::vector<std::string>* words_ = nullptr;
  bool given_ = false;
};

// A value the user gave that the engine cannot take: the argument's name
// starts the message. Python sees raylith.InputError, a ValueError.
class ArgumentError : public std::exception {
 public:
  ArgumentError(std::string argument, std::string message)
      : argument_(std::move(argument)), message_(argument_ + ": " + std::move(message)) {}
  const std::string& Argument() const { return argument_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string argument_;
  std::string message_;
};

// The argument's text read as raylith-calc reads an option's: with ".",
// whatever the locale; throws ArgumentError for a text that is not a number.
Extended ReadArgument(std::string_view argument, const std::string& text);

}  // namespace raylith::python
