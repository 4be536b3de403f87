#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "raylith/media_file/medium_positions.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

enum class OutputFormat { kText, kCsv, kJson };

// The commands, in the order of their rows in the command table
// (command_table.h), which says everything else about them.
enum class Command { kMedia, kReport, kRod, kAmplify, kQSwitch };
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::kQSwitch) + 1;

// Some of the commands: those an option belongs to.
class CommandSet {
 public:
  constexpr CommandSet(std::initializer_list<Command> commands) {
    for (const Command command : commands) bits_ |= Bit(command);
  }
  constexpr bool Has(Command command) const { return (bits_ & Bit(command)) != 0; }

 private:
  static constexpr std::uint32_t Bit(Command command) { return std::uint32_t{1} << static_cast<unsigned>(command); }
  static_assert(kCommandCount <= 32, "one bit per command");

  std::uint32_t bits_ = 0;
};

// The values a row takes: those it types into the window's boxes, then
// those of the pulse sent through the rod it leaves, then those of the
// Q-switched laser's resonator around it. What each one does is
// its row in the table of value options (value_options.h), in this order.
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
  kPulseShape,
  kPulseWidth,
  kBeam,
  kBeamRadius,
  kDamageFluence,
  kDamageWidth,
  kLoss,
  kReflectivity,
  kCavityLength,
};
inline constexpr std::size_t kValueInputCount = static_cast<std::size_t>(ValueInput::kCavityLength) + 1;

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
  std::optional<std::string> medium;  // as given; nothing for media, or when none is given
  std::vector<ValueOption> values;    // in command-line order: the last varies fastest
  bool log_spacing = false;
  bool each_pass = false;   // amplify: a row per pass
  bool pulse_rows = false;  // amplify, qswitch: the pulse against time, a row per point
  OutputFormat format = OutputFormat::kText;
  std::optional<std::string> media_file;  // --media-file: the user's media from this file, not the default one
};

// The command line without the program name. Throws UsageError. What
// depends on the list of media (which the media file completes) is checked
// later, by MediumNamed and the commands.
Invocation ParseCommandLine(const std::vector<std::string>& args);

// The MEDIUM argument of a command that takes one; throws UsageError when
// none was given, naming the list's range.
const std::string& MediumNamed(const Invocation& invocation, const MediumList& media, const MediumPositions& positions);

// The option's name as the user types it ("--stored-energy").
const char* OptionName(ValueInput input);

}  // namespace raylith::cli
