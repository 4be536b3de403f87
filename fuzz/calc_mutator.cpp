// The calc fuzzer's mutator: raw byte flips almost never make a command
// line raylith-calc gets past its first check, so most mutations here work
// on whole arguments, drawn from the program's real commands, options,
// numbers, sweeps and media names, and on media files built from keys a
// medium has. A share of mutations still goes to libFuzzer's own byte
// mutator, on one argument or the media file, for what no list foresees.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "calc_input.h"
#include "raylith/cli/command_line.h"
#include "raylith/cli/command_table.h"
#include "raylith/cli/value_options.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace raylith::fuzz {

namespace {

using cli::Command;
using cli::CommandRow;
using cli::CommandRows;
using cli::FlagOptionRule;
using cli::FlagOptionRules;
using cli::OptionName;
using cli::ValueOptionRule;
using cli::ValueOptionRules;

// Besides the commands' and the options' tables: the arguments every
// command line may hold, and two that are no option.
constexpr std::array<std::string_view, 7> kOtherArguments = {
    "--format", "--media-file", "--help", "-h", "--version", "--", "-",
};

constexpr std::array<std::string_view, 5> kFormats = {"text", "csv", "json", "JSON", ""};

constexpr std::array<std::string_view, 20> kMedia = {
    "all",  "ALL", "1",  "2",     "19",    "20",       "21",           "0",      "1000000000", "-1",
    "ruby", "YAG", "nd", "lisaf", "glass", "sapphire", "YAG:Nd (Good", "Ti:sap", "",           "Er",
};

// The numbers where conversions and the physics change their course: the
// ends of binary64 and of the extended range, zero of both signs, the
// separators of other locales, the window's starting values, the
// amplifier's limits, and texts that are not numbers.
constexpr std::array<std::string_view, 52> kNumbers = {
    "0",
    "-0",
    "1",
    "0.5",
    "0.6",
    "2",
    "10",
    "82",
    "1000",
    "1001",
    "0.999",
    "1e400",
    "-1e400",
    "1e-400",
    "-1e-400",
    "1e308",
    "1.7976931348623157e308",
    "1.8e308",
    "4.9e-324",
    "2.2250738585072014e-308",
    "1e-320",
    "1.18973149535723176502e4932",
    "1.2e4932",
    "1e4933",
    "3.6e-4951",
    "1e-4951",
    "1e99999",
    "1e-99999",
    "0,5",
    "1,5",
    "1,000.5",
    "1 000",
    ".5",
    "5.",
    "+1",
    "1e",
    "Inf",
    "+Inf",
    "-Inf",
    "Nan",
    "nan",
    "0x10",
    " 1",
    "1 ",
    "",
    "-",
    "e5",
    "123456789012345678901234567890",
    "0.1963",
    "3e-19",
    "1e-6",
    "-1",
};

constexpr std::array<std::string_view, 9> kCounts = {"1", "2", "3", "5", "10", "0", "", "1000000000000", "01"};

constexpr std::array<std::string_view, 12> kMediumNames = {
    "Ti:sapphire",
    "Yb:YAG",
    "ruby",
    "RUBY",
    "all",
    "20",
    "",
    " x",
    "Nd:YVO4",
    "\xef\xbc\xb9"
    "AG",
    "a\xe2\x80\x8b"
    "b",
    "Er:glass",
};

constexpr std::array<std::string_view, 24> kMediumValues = {
    "3e-19",  "8e-7",   "3.2e-6", "5.32e-7", "0.2", "0",       "1",     "-1",   "4",    "3",     "5",     "1e308",
    "5e-324", "1e-300", "1e300",  "inf",     "nan", "2.5e-20", "1e-30", "1e30", "0.99", "1e-45", "\"x\"", "1e-10",
};

constexpr std::array<std::string_view, 9> kMediumKeys = {
    "name", "sigma_las", "lambda_las", "tau_las", "lambda_pump", "pump_loss", "level_count", "source", "sigma_lass",
};

template <std::size_t N>
std::string Pick(std::minstd_rand& random, const std::array<std::string_view, N>& choices) {
  return std::string(choices[random() % N]);
}

template <typename T>
const T& PickFrom(std::minstd_rand& random, std::span<const T> choices) {
  return choices[random() % choices.size()];
}

std::string AnyCommand(std::minstd_rand& random) { return std::string(PickFrom(random, CommandRows()).name); }

std::string AnyValueOption(std::minstd_rand& random) { return PickFrom(random, ValueOptionRules()).name; }

std::string AnyFlag(std::minstd_rand& random) { return PickFrom(random, FlagOptionRules()).name; }

// A value option of the command, now and then one that belongs to another.
std::string ValueOptionOf(std::minstd_rand& random, Command command) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ValueOptionRule& rule = PickFrom(random, ValueOptionRules());
    if (rule.commands.Has(command)) return rule.name;
  }
  return AnyValueOption(random);
}

std::string Number(std::minstd_rand& random) { return Pick(random, kNumbers); }

std::string Sweep(std::minstd_rand& random) {
  return Number(random) + ":" + Number(random) + ":" + Pick(random, kCounts);
}

std::string Value(std::minstd_rand& random) { return random() % 3 == 0 ? Sweep(random) : Number(random); }

// A value option as one argument ("--name=value") or two.
void AddValueOption(std::minstd_rand& random, std::vector<std::string>& args, std::string_view option) {
  if (random() % 3 == 0) {
    args.push_back(std::string(option) + "=" + Value(random));
  } else {
    args.emplace_back(option);
    args.push_back(Value(random));
  }
}

// A line as a user would type it: a command, a medium, options that belong
// to it (and now and then one that does not), in any order.
std::vector<std::string> PlausibleCommandLine(std::minstd_rand& random) {
  std::vector<std::string> args;
  if (random() % 8 == 0) {
    args.emplace_back("--media-file");
    args.emplace_back(kMediaFileToken);
  }
  const CommandRow& command = PickFrom(random, CommandRows());
  args.emplace_back(command.name);
  if (command.takes_medium || random() % 8 == 0) args.push_back(Pick(random, kMedia));
  const std::size_t options = random() % 5;
  for (std::size_t i = 0; i < options; ++i) AddValueOption(random, args, ValueOptionOf(random, command.command));
  if (command.required && random() % 4 != 0) AddValueOption(random, args, OptionName(command.required->input));
  for (const FlagOptionRule& flag : FlagOptionRules())
    if ((flag.commands.Has(command.command) || random() % 16 == 0) && random() % 3 == 0) args.emplace_back(flag.name);
  if (random() % 2 == 0) {
    args.emplace_back("--format");
    args.push_back(Pick(random, kFormats));
  }
  if (random() % 10 == 0) {
    args.emplace_back("--media-file=" + std::string(kMediaFileToken));
  }
  return args;
}

std::string AnyArgument(std::minstd_rand& random) {
  switch (random() % 9) {
    case 0: return AnyCommand(random);
    case 1: return AnyValueOption(random);
    case 2: return Pick(random, kOtherArguments);
    case 3: return Pick(random, kMedia);
    case 4: return Sweep(random);
    case 5: return AnyValueOption(random) + "=" + Value(random);
    case 6: return "--format=" + Pick(random, kFormats);
    case 7: return AnyFlag(random);
    default: return Number(random);
  }
}

std::string MediumTable(std::minstd_rand& random) {
  std::string table = "[[medium]]\n";
  table += "name = \"" + Pick(random, kMediumNames) + "\"\n";
  // Mostly every key a medium needs, now and then one missing, repeated or
  // misspelt.
  for (std::size_t k = 1; k < kMediumKeys.size() - 1; ++k) {
    if (random() % 10 == 0) continue;
    std::string_view key = kMediumKeys[k];
    if (random() % 30 == 0) key = kMediumKeys[random() % kMediumKeys.size()];
    table += std::string(key) + " = " + (key == "source" ? "\"data sheet\"" : Pick(random, kMediumValues)) + "\n";
  }
  return table;
}

std::string MediaFile(std::minstd_rand& random) {
  std::string file;
  const std::size_t media = 1 + random() % 4;
  for (std::size_t i = 0; i < media; ++i) file += MediumTable(random);
  return file;
}

// libFuzzer's byte mutator on one string, within `most` bytes.
void MutateBytes(std::string& text, std::size_t most) {
  const std::size_t size = std::min(text.size(), most);
  text.resize(most);
  const std::size_t mutated = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, most);
  text.resize(mutated);
}

void Mutate(CalcInput& input, std::minstd_rand& random, std::size_t room) {
  std::vector<std::string>& args = input.args;
  const std::size_t pick = args.empty() ? 0 : random() % args.size();
  switch (random() % 12) {
    case 0:
    case 1: args = PlausibleCommandLine(random); break;
    case 2:
      args.insert(args.begin() + static_cast<std::ptrdiff_t>(args.empty() ? 0 : random() % (args.size() + 1)),
                  AnyArgument(random));
      break;
    case 3:
      if (!args.empty()) args[pick] = AnyArgument(random);
      break;
    case 4:
      if (!args.empty()) args.erase(args.begin() + static_cast<std::ptrdiff_t>(pick));
      break;
    case 5:
      if (args.size() > 1) std::swap(args[pick], args[random() % args.size()]);
      break;
    case 6:
      if (!args.empty()) MutateBytes(args[pick], args[pick].size() + std::min<std::size_t>(room, 64));
      break;
    case 7: input.locale = static_cast<std::uint8_t>(random()); break;
    case 8: input.media_file = MediaFile(random); break;
    case 9:
      if (input.media_file) {
        MutateBytes(*input.media_file, input.media_file->size() + std::min<std::size_t>(room, 256));
      } else {
        input.media_file = MediaFile(random);
      }
      break;
    case 10:
      if (input.media_file) input.media_file.reset();
      break;
    default:
      // A number of the line changed for another, or a value made a sweep.
      if (!args.empty()) args[pick] = random() % 2 ? Number(random) : Sweep(random);
  }
}

}  // namespace

}  // namespace raylith::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  using namespace raylith::fuzz;
  std::minstd_rand random(seed);
  CalcInput input = ReadCalcInput(data, size);
  for (int attempt = 0; attempt < 8; ++attempt) {
    CalcInput mutated = input;
    const std::size_t mutations = 1 + random() % 3;
    for (std::size_t i = 0; i < mutations; ++i) Mutate(mutated, random, max_size > size ? max_size - size : 0);
    const std::string bytes = WriteCalcInput(mutated);
    if (bytes.size() <= max_size) {
      std::memcpy(data, bytes.data(), bytes.size());
      return bytes.size();
    }
  }
  return LLVMFuzzerMutate(data, size, max_size);
}
