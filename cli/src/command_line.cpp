#include "raylith/cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "raylith/cli/command_table.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_options.h"

namespace raylith::cli {

namespace {

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

constexpr std::string_view kMediaFileOption = "--media-file";

// "--media-file FILE" or "--media-file=FILE" at args[i]: the FILE, with i
// moved to the last argument the option takes; nothing for another argument.
// Throws UsageError for a second one or for one without a value or with an
// empty one.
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
  if (file->empty()) throw UsageError("the media file name is empty");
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

const ValueOptionRule* ValueOptionNamed(std::string_view name) {
  for (const ValueOptionRule& rule : ValueOptionRules())
    if (name == rule.name) return &rule;
  return nullptr;
}

void CheckBelongs(std::string_view name, CommandSet commands, Command command) {
  if (!commands.Has(command)) throw UsageError(std::string(name) + " belongs to " + CommandsText(commands));
}

const FlagOptionRule* FlagOptionNamed(std::string_view name) {
  for (const FlagOptionRule& rule : FlagOptionRules())
    if (name == rule.name) return &rule;
  return nullptr;
}

OutputFormat FormatNamed(std::string_view name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("unknown format " + Quoted(name) + " (text, csv or json)");
}

// Only one value may go into each box, and one box of each pair is typed.
void CheckCompatible(const std::vector<ValueOption>& values, const ValueOptionRule& added) {
  for (const ValueOption& earlier : values) {
    if (earlier.input == added.input) throw UsageError(std::string(added.name) + " is given twice");
    const ValueOptionRule& rule = RuleOf(earlier.input);
    if (added.group != OptionGroup::kAlone && rule.group == added.group)
      throw UsageError(std::string(rule.name) + " and " + added.name + " cannot be given together");
  }
}

// One "--name value" or "--name=value".
struct NamedOption {
  std::string_view name;
  std::optional<std::string> value;  // the text after "="
};

NamedOption SplitAtEquals(std::string_view arg) {
  if (const std::size_t equals = arg.find('='); equals != std::string_view::npos)
    return {arg.substr(0, equals), std::string(arg.substr(equals + 1))};
  return {arg, std::nullopt};
}

// The option's value: the text after its "=", or else the next argument,
// with i moved to it.
std::string TakeValue(const NamedOption& option, const std::vector<std::string>& args, std::size_t& i) {
  if (option.value) return *option.value;
  if (i + 1 >= args.size()) throw UsageError(std::string(option.name) + " needs a value");
  return args[++i];
}

// The option of the command at args[i], other than --media-file, with i
// moved to the last argument it takes.
void ReadOption(const std::vector<std::string>& args, std::size_t& i, Invocation& invocation, bool& format_given) {
  const NamedOption option = SplitAtEquals(args[i]);
  const FlagOptionRule* flag = option.value ? nullptr : FlagOptionNamed(option.name);
  if (flag) {
    CheckBelongs(option.name, flag->commands, invocation.command);
    invocation.*flag->flag = true;
  } else if (option.name == "--format") {
    if (format_given) throw UsageError("--format is given twice");
    format_given = true;
    invocation.format = FormatNamed(TakeValue(option, args, i));
  } else if (const ValueOptionRule* rule = ValueOptionNamed(option.name)) {
    CheckBelongs(option.name, rule->commands, invocation.command);
    CheckCompatible(invocation.values, *rule);
    invocation.values.push_back({rule->input, TakeValue(option, args, i)});
  } else {
    throw UsageError("unknown option " + Quoted(args[i]));
  }
}

// What follows the command, in any order: its options, the media file
// option, and the arguments that are not options, which it returns.
std::vector<std::string> ReadAfterCommand(const std::vector<std::string>& args, std::size_t first,
                                          Invocation& invocation) {
  bool format_given = false;
  std::vector<std::string> positional;
  for (std::size_t i = first; i < args.size(); ++i) {
    if (!args[i].starts_with("-")) {
      positional.push_back(args[i]);
    } else if (std::optional<std::string> file = MediaFileAt(args, i, invocation.media_file.has_value())) {
      invocation.media_file = std::move(file);
    } else {
      ReadOption(args, i, invocation, format_given);
    }
  }
  return positional;
}

// Help wins wherever it stands, over every mistake on the line: the
// command's own after a command, the program's otherwise.
Invocation HelpInvocation(const std::vector<std::string>& args) {
  Invocation invocation;
  if (const std::size_t at_command = CommandPosition(args); at_command < args.size()) {
    if (const CommandRow* command = CommandNamed(args[at_command])) {
      invocation.kind = Invocation::Kind::kCommandHelp;
      invocation.command = command->command;
    }
  }
  return invocation;
}

// The media file options before the command; returns where the command
// stands.
std::size_t ReadMediaFilesBeforeCommand(const std::vector<std::string>& args, Invocation& invocation) {
  std::size_t at = 0;
  for (; at < args.size(); ++at) {
    std::optional<std::string> file = MediaFileAt(args, at, invocation.media_file.has_value());
    if (!file) break;
    invocation.media_file = std::move(file);
  }
  return at;
}

// The command where one must stand; a usage error names what stands there
// instead.
Command CommandOf(std::string_view first) {
  if (const CommandRow* command = CommandNamed(first)) return command->command;
  if (first.starts_with("-")) throw UsageError("unknown option " + Quoted(first) + " before the command");
  throw UsageError("unknown command " + Quoted(first) + " (" + CommandNamesText() + ")");
}

// The MEDIUM argument, and what depends on its being given.
void SetMedium(const std::vector<std::string>& positional, Invocation& invocation) {
  const CommandRow& command = RowOf(invocation.command);
  if (!command.takes_medium) {
    if (!positional.empty())
      throw UsageError(std::string(command.name) + " takes no medium, but " + Quoted(positional[0]) + " was given");
    return;
  }
  if (positional.size() > 1) throw UsageError("more than one medium given: " + Quoted(positional[1]));
  // A missing medium is reported by MediumNamed, once the list whose range
  // its message names is complete.
  if (positional.empty()) return;
  invocation.medium = positional[0];
  if (const std::optional<RequiredOption>& required = command.required) {
    const bool given = std::any_of(invocation.values.begin(), invocation.values.end(),
                                   [&](const ValueOption& v) { return v.input == required->input; });
    if (!given)
      throw UsageError(std::string(command.name) + " needs " + OptionName(required->input) + ": " + required->what);
  }
}

}  // namespace

const char* OptionName(ValueInput input) { return RuleOf(input).name; }

Invocation ParseCommandLine(const std::vector<std::string>& args) {
  if (std::any_of(args.begin(), args.end(), IsHelp)) return HelpInvocation(args);
  Invocation invocation;
  const std::size_t at = ReadMediaFilesBeforeCommand(args, invocation);
  if (at >= args.size()) throw UsageError("no command given (" + CommandNamesText() + "; --help lists them)");
  if (args[at] == "--version") {
    invocation.kind = Invocation::Kind::kVersion;
    return invocation;
  }
  invocation.kind = Invocation::Kind::kRun;
  invocation.command = CommandOf(args[at]);
  SetMedium(ReadAfterCommand(args, at + 1, invocation), invocation);
  return invocation;
}

const std::string& MediumNamed(const Invocation& invocation, const MediumList& media,
                               const MediumPositions& positions) {
  if (!invocation.medium)
    throw UsageError("no medium given (a number from " + MediumRange(media, positions) +
                     ", a part of its name, or all)");
  return *invocation.medium;
}

}  // namespace raylith::cli
