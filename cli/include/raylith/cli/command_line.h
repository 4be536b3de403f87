#pragma once

#include <string>
#include <vector>

namespace raylith::cli {

enum class OutputFormat { kText, kCsv, kJson };

enum class Command { kMedia, kReport, kRod, kAmplify };

// The values a row takes: those it types into the window's boxes, then
// those of the pulse sent through the rod it leaves.
enum class ValueInput {
  kDiameter,
  kArea,
  kStoredEnergy,
  kGain,
  kLnGain,
  kRodLength,
  kInputEnergy,
  kPasses,
  kTransmission,
};

// One value option as given; its text is read only once the number format
// of the output is known.
struct ValueOption {
  ValueInput input;
  std::string text;
};

struct Invocation {
  enum class Kind { kRun, kHelp, kCommandHelp, kVersion };
  Kind kind = Kind::kHelp;
  Command command = Command::kMedia;
  std::string medium;               // as given; empty for media
  std::vector<ValueOption> values;  // in command-line order: the last varies fastest
  bool log_spacing = false;
  bool each_pass = false;  // amplify: a row per pass
  OutputFormat format = OutputFormat::kText;
};

// The command line without the program name. Throws UsageError.
Invocation ParseCommandLine(const std::vector<std::string>& args);

// The option's name as the user types it ("--stored-energy").
const char* OptionName(ValueInput input);

}  // namespace raylith::cli
