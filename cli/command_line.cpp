/*
 * Turns the argument list, without the program name, into an Invocation, and throws UsageError for
 * any mistake. ParseCommandLine settles help and --version first, then the command word, then
 * walks the remaining arguments once. Words without a leading dash are collected as mediums,
 * --format and --log are handled directly, and each rod value option is checked against those
 * already given before it is appended. The medium count is checked against the command only after
 * the walk.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/medium_choice.h"
#include "cli/usage_error.h"

namespace raylith::cli {

namespace {

// The value options that are accepted, searched in this order by ValueOptionNamed; any other
// dashed word that is not --log or --format is an unknown option.
constexpr std::array kValueOptions = {
    RodInput::kDiameter, RodInput::kArea,   RodInput::kStoredEnergy,
    RodInput::kGain,     RodInput::kLnGain, RodInput::kRodLength,
};

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

std::optional<Command> CommandNamed(std::string_view name) {
  if (name == "media") return Command::kMedia;
  if (name == "report") return Command::kReport;
  if (name == "rod") return Command::kRod;
  return std::nullopt;
}

std::optional<RodInput> ValueOptionNamed(std::string_view name) {
  for (RodInput input : kValueOptions)
    if (name == OptionName(input)) return input;
  return std::nullopt;
}

OutputFormat FormatNamed(std::string_view name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("unknown format " + Quoted(name) + " (text, csv or json)");
}

// Only one value may go into each box, and one box of each pair is typed.
void CheckCompatible(const std::vector<ValueOption>& values, RodInput added) {
  // Groups of mutually exclusive boxes: 0 is diameter or area, 1 is stored energy, gain or ln
  // gain, 2 is rod length. For example, --gain after --stored-energy shares group 1 and is
  // refused, while a repeated option hits the duplicate test first and gets its own message.
  auto group = [](RodInput input) {
    switch (input) {
      case RodInput::kDiameter:
      case RodInput::kArea: return 0;
      case RodInput::kStoredEnergy:
      case RodInput::kGain:
      case RodInput::kLnGain: return 1;
      case RodInput::kRodLength: return 2;
    }
    return 3;
  };
  for (const ValueOption& earlier : values) {
    if (earlier.input == added) throw UsageError(std::string(OptionName(added)) + " is given twice");
    if (group(earlier.input) == group(added))
      throw UsageError(std::string(OptionName(earlier.input)) + " and " + OptionName(added) +
                       " cannot be given together");
  }
}

}  // namespace

const char* OptionName(RodInput input) {
  switch (input) {
    case RodInput::kDiameter: return "--diameter";
    case RodInput::kArea: return "--area";
    case RodInput::kStoredEnergy: return "--stored-energy";
    case RodInput::kGain: return "--gain";
    case RodInput::kLnGain: return "--ln-gain";
    case RodInput::kRodLength: return "--rod-length";
  }
  return "";
}

Invocation ParseCommandLine(const std::vector<std::string>& args) {
  Invocation invocation;
  if (args.empty()) throw UsageError("no command given (media, report or rod; --help lists them)");
  const std::string_view first = args[0];
  // Help wins wherever it stands, over every mistake on the line: the
  // command's own after a command, the program's otherwise.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    // Nothing after the first word is parsed here, so "rod --diameter --help" gives the rod's help
    // even though --diameter lacks a value.
    if (const std::optional<Command> command = CommandNamed(first)) {
      invocation.kind = Invocation::Kind::kCommandHelp;
      invocation.command = *command;
    }
    return invocation;
  }
  // --version counts only as the first word; anywhere later it falls through to "unknown option".
  if (first == "--version") {
    invocation.kind = Invocation::Kind::kVersion;
    return invocation;
  }
  const std::optional<Command> command = CommandNamed(first);
  if (!command) {
    if (first.starts_with("-")) throw UsageError("unknown option " + Quoted(first) + " before the command");
    throw UsageError("unknown command " + Quoted(first) + " (media, report or rod)");
  }
  invocation.kind = Invocation::Kind::kRun;
  invocation.command = *command;

  bool format_given = false;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("-")) {
      positional.emplace_back(arg);
      continue;
    }
    // "--name value" or "--name=value".
    std::string_view name = arg;
    std::optional<std::string> value;
    // Splits at the first '=', so "--diameter=1=2" carries "1=2", and "--gain=" carries an empty
    // value instead of taking the next argument.
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = std::string(arg.substr(equals + 1));
    }
    // Advancing i makes the loop skip the consumed word, which is taken even if it starts with a
    // dash, so "--gain -1" reads -1 as the value.
    auto take_value = [&]() -> std::string {
      if (value) return *value;
      if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
      return args[++i];
    };
    // --log takes no value: "--log=x" fails this test and ends as an unknown option.
    if (name == "--log" && !value) {
      if (invocation.command != Command::kRod) throw UsageError("--log belongs to the rod command");
      invocation.log_spacing = true;
    } else if (name == "--format") {
      if (format_given) throw UsageError("--format is given twice");
      format_given = true;
      invocation.format = FormatNamed(take_value());
    } else if (const std::optional<RodInput> input = ValueOptionNamed(name)) {
      if (invocation.command != Command::kRod) throw UsageError(std::string(name) + " belongs to the rod command");
      // Checked before appending, so values never holds a duplicate or a clashing pair.
      CheckCompatible(invocation.values, *input);
      invocation.values.push_back({*input, take_value()});
    } else {
      throw UsageError("unknown option " + Quoted(arg));
    }
  }

  // Positional words are counted only here, after every option, so "rod ruby --gain 2" and "rod
  // --gain 2 ruby" parse alike.
  if (invocation.command == Command::kMedia) {
    if (!positional.empty()) throw UsageError("media takes no medium, but " + Quoted(positional[0]) + " was given");
    return invocation;
  }
  if (positional.empty())
    throw UsageError("no medium given (a number from " + MediumRange() + ", a part of its name, or all)");
  if (positional.size() > 1) throw UsageError("more than one medium given: " + Quoted(positional[1]));
  invocation.medium = positional[0];
  return invocation;
}

}  // namespace raylith::cli
