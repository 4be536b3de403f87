#pragma once

#include <ostream>

#include "raylith/numeric/errors.h"

namespace raylith::testing {

// The errors an operation may end with, so that a table of cases can name
// the one it expects. kNone: the operation ran to its end.
enum class ErrorClass { kNone, kZeroDivide, kInvalidOp, kOverflow, kConvert };

inline const char* Name(ErrorClass error) {
  switch (error) {
    case ErrorClass::kNone: return "no error";
    case ErrorClass::kZeroDivide: return "EZeroDivide";
    case ErrorClass::kInvalidOp: return "EInvalidOp";
    case ErrorClass::kOverflow: return "EOverflow";
    case ErrorClass::kConvert: return "EConvertError";
  }
  return "?";
}

inline std::ostream& operator<<(std::ostream& os, ErrorClass error) { return os << Name(error); }

// Runs the operation and tells which error ended it. Anything else that
// leaves it passes through: that is a fault for the caller to report, not
// an outcome.
template <class Operation>
ErrorClass ErrorClassOf(Operation&& operation) {
  try {
    operation();
  } catch (const EZeroDivide&) {
    return ErrorClass::kZeroDivide;
  } catch (const EInvalidOp&) {
    return ErrorClass::kInvalidOp;
  } catch (const EOverflow&) {
    return ErrorClass::kOverflow;
  } catch (const EConvertError&) {
    return ErrorClass::kConvert;
  }
  return ErrorClass::kNone;
}

}  // namespace raylith::testing
