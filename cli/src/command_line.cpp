#include "raylith/cli/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "raylith/cli/medium_choice.h"
#include "raylith/cli/usage_error.h"

namespace raylith::cli {

namespace {

constexpr std::array kValueOptions = {
    ValueInput::kDiameter,    ValueInput::kArea,   ValueInput::kStoredEnergy,
    ValueInput::kGain,        ValueInput::kLnGain, ValueInput::kRodLength,
    ValueInput::kInputEnergy, ValueInput::kPasses, ValueInput::kTransmission,
};

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

constexpr std::string_view kMediaFileOption = "--media-file";

// "--media-file FILE" or "--media-file=FILE" at args[i]: the FILE, with i
// moved to the last argument the option takes; nothing for another argument.
// Throws UsageError for a second one or for one without a value.
std::optional<std::string> MediaFileAt(const std::vector<std::string>& args, std::size_t& i, bool given_before) {
  const std::string_view arg = args[i];
  std::optional<std::string> file;
  if (arg == kMediaFileOption) {
    if (i + 1 >= args.size()) throw UsageError(std::string(kMediaFileOption) + " needs a value");
    file = args[++i];
  } else if (arg.starts_with(kMediaFileOption) && arg[kMediaFileOption.size()] == '=') {
    file = std::string(arg.substr(kMediaFileOption.size() + 1));
  } else {
    return std::nullopt;
  }
  if (given_before) throw UsageError(std::string(kMediaFileOption) + " is given twice");
  return file;
}

// Where the command stands: first, or after the media file option, which
// belongs to no command and so may also come before one.
std::size_t CommandPosition(const std::vector<std::string>& args) {
  std::size_t i = 0;
  try {
    while (i < args.size() && MediaFileAt(args, i, false)) ++i;
  } catch (const UsageError&) {
    return args.size();
  }
  return i;
}

std::optional<Command> CommandNamed(std::string_view name) {
  if (name == "media") return Command::kMedia;
  if (name == "report") return Command::kReport;
  if (name == "rod") return Command::kRod;
  if (name == "amplify") return Command::kAmplify;
  return std::nullopt;
}

std::optional<ValueInput> ValueOptionNamed(std::string_view name) {
  for (ValueInput input : kValueOptions)
    if (name == OptionName(input)) return input;
  return std::nullopt;
}

// The commands an option belongs to, as its usage error names them.
struct OptionCommands {
  bool rod;
  bool amplify;
  const char* names;
};

constexpr OptionCommands kRodOnly{true, false, "the rod command"};
constexpr OptionCommands kRodAndAmplify{true, true, "the rod and amplify commands"};
constexpr OptionCommands kAmplifyOnly{false, true, "the amplify command"};

OptionCommands CommandsOf(ValueInput input) {
  switch (input) {
    case ValueInput::kRodLength: return kRodOnly;  // the pump is not part of the amplifier
    case ValueInput::kInputEnergy:
    case ValueInput::kPasses:
    case ValueInput::kTransmission: return kAmplifyOnly;
    default: return kRodAndAmplify;
  }
}

void CheckBelongs(std::string_view name, OptionCommands commands, Command command) {
  const bool belongs = (command == Command::kRod && commands.rod) || (command == Command::kAmplify && commands.amplify);
  if (!belongs) throw UsageError(std::string(name) + " belongs to " + commands.names);
}

OutputFormat FormatNamed(std::string_view name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("unknown format " + Quoted(name) + " (text, csv or json)");
}

// Only one value may go into each box, and one box of each pair is typed.
void CheckCompatible(const std::vector<ValueOption>& values, ValueInput added) {
  auto group = [](ValueInput input) {
    switch (input) {
      case ValueInput::kDiameter:
      case ValueInput::kArea: return 0;
      case ValueInput::kStoredEnergy:
      case ValueInput::kGain:
      case ValueInput::kLnGain: return 1;
      case ValueInput::kRodLength: return 2;
      case ValueInput::kInputEnergy: return 3;
      case ValueInput::kPasses: return 4;
      case ValueInput::kTransmission: return 5;
    }
    return 6;
  };
  for (const ValueOption& earlier : values) {
    if (earlier.input == added) throw UsageError(std::string(OptionName(added)) + " is given twice");
    if (group(earlier.input) == group(added))
      throw UsageError(std::string(OptionName(earlier.input)) + " and " + OptionName(added) +
                       " cannot be given together");
  }
}

}  // namespace

const char* OptionName(ValueInput input) {
  switch (input) {
    case ValueInput::kDiameter: return "--diameter";
    case ValueInput::kArea: return "--area";
    case ValueInput::kStoredEnergy: return "--stored-energy";
    case ValueInput::kGain: return "--gain";
    case ValueInput::kLnGain: return "--ln-gain";
    case ValueInput::kRodLength: return "--rod-length";
    case ValueInput::kInputEnergy: return "--input-energy";
    case ValueInput::kPasses: return "--passes";
    case ValueInput::kTransmission: return "--transmission";
  }
  return "";
}

Invocation ParseCommandLine(const std::vector<std::string>& args) {
  Invocation invocation;
  // Help wins wherever it stands, over every mistake on the line: the
  // command's own after a command, the program's otherwise.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    if (const std::size_t at_command = CommandPosition(args); at_command < args.size()) {
      if (const std::optional<Command> command = CommandNamed(args[at_command])) {
        invocation.kind = Invocation::Kind::kCommandHelp;
        invocation.command = *command;
      }
    }
    return invocation;
  }
  std::size_t at = 0;
  for (; at < args.size(); ++at) {
    std::optional<std::string> file = MediaFileAt(args, at, invocation.media_file.has_value());
    if (!file) break;
    invocation.media_file = std::move(file);
  }
  if (at >= args.size()) throw UsageError("no command given (media, report, rod or amplify; --help lists them)");
  const std::string_view first = args[at];
  if (first == "--version") {
    invocation.kind = Invocation::Kind::kVersion;
    return invocation;
  }
  const std::optional<Command> command = CommandNamed(first);
  if (!command) {
    if (first.starts_with("-")) throw UsageError("unknown option " + Quoted(first) + " before the command");
    throw UsageError("unknown command " + Quoted(first) + " (media, report, rod or amplify)");
  }
  invocation.kind = Invocation::Kind::kRun;
  invocation.command = *command;

  bool format_given = false;
  std::vector<std::string> positional;
  for (std::size_t i = at + 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("-")) {
      positional.emplace_back(arg);
      continue;
    }
    if (std::optional<std::string> file = MediaFileAt(args, i, invocation.media_file.has_value())) {
      invocation.media_file = std::move(file);
      continue;
    }
    // "--name value" or "--name=value".
    std::string_view name = arg;
    std::optional<std::string> value;
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = std::string(arg.substr(equals + 1));
    }
    auto take_value = [&]() -> std::string {
      if (value) return *value;
      if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
      return args[++i];
    };
    if (name == "--log" && !value) {
      CheckBelongs(name, kRodAndAmplify, invocation.command);
      invocation.log_spacing = true;
    } else if (name == "--each-pass" && !value) {
      CheckBelongs(name, kAmplifyOnly, invocation.command);
      invocation.each_pass = true;
    } else if (name == "--format") {
      if (format_given) throw UsageError("--format is given twice");
      format_given = true;
      invocation.format = FormatNamed(take_value());
    } else if (const std::optional<ValueInput> input = ValueOptionNamed(name)) {
      CheckBelongs(name, CommandsOf(*input), invocation.command);
      CheckCompatible(invocation.values, *input);
      invocation.values.push_back({*input, take_value()});
    } else {
      throw UsageError("unknown option " + Quoted(arg));
    }
  }

  if (invocation.command == Command::kMedia) {
    if (!positional.empty()) throw UsageError("media takes no medium, but " + Quoted(positional[0]) + " was given");
    return invocation;
  }
  if (positional.size() > 1) throw UsageError("more than one medium given: " + Quoted(positional[1]));
  // A missing medium is reported by MediumNamed, once the list whose range
  // its message names is complete.
  if (positional.empty()) return invocation;
  invocation.medium = positional[0];
  if (invocation.command == Command::kAmplify) {
    const bool has_input_energy = std::any_of(invocation.values.begin(), invocation.values.end(),
                                              [](const ValueOption& v) { return v.input == ValueInput::kInputEnergy; });
    if (!has_input_energy) throw UsageError("amplify needs --input-energy: the energy of the pulse in J");
  }
  return invocation;
}

const std::string& MediumNamed(const Invocation& invocation) {
  if (!invocation.medium)
    throw UsageError("no medium given (a number from " + MediumRange() + ", a part of its name, or all)");
  return *invocation.medium;
}

}  // namespace raylith::cli
