// raylith-calc's whole entry point, RunCalc, in-process on arbitrary
// command lines (built by calc_mutator.cpp from the program's real
// commands, options and numbers), in one of several locales, now and then
// with a media file beside them, both as the default file and named with
// --media-file.
//
// Whatever the line: no exception escapes, no sanitizer reports, the
// promises of calc_promises.cpp hold, and the arithmetic mode is unchanged
// afterwards. The run is bounded by the harness, not by the program: a
// sweep of more points than a fuzzer can wait for is passed over, and the
// output is capped, which stops the run as a full disk would.
#include <unistd.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "calc_input.h"
#include "calc_promises.h"
#include "fuzz_support.h"
#include "raylith/cli/calc.h"
#include "raylith/numeric/number_format.h"

namespace raylith::fuzz {
namespace {

// The locales' separator texts as a platform reports them, including ones
// the separator rules have to turn into a byte or replace, and a platform
// that cannot tell.
struct LocaleTexts {
  std::optional<std::u16string> decimal;
  std::optional<std::u16string> thousands;
};
const std::array<LocaleTexts, 7> kLocales = {{
    {u".", u","},
    {u",", u"."},
    {u",", u"\u202f"},       // French: a narrow no-break space between thousands
    {u"\u066b", u"\u066c"},  // Arabic separators
    {std::nullopt, std::nullopt},
    {u"", u""},
    {u".", u"."},
}};

class FixedLocale : public LocaleSource {
 public:
  explicit FixedLocale(const LocaleTexts& texts) : texts_(texts) {}
  std::optional<std::u16string> ReadItem(LocaleItem item) const override {
    return item == LocaleItem::kDecimalSeparator ? texts_.decimal : texts_.thousands;
  }

 private:
  const LocaleTexts& texts_;
};

// An output that refuses every byte past its cap, as a full disk does.
class CappedOutput : public std::streambuf {
 public:
  static constexpr std::size_t kCap = 256 * 1024;
  const std::string& Text() const { return text_; }
  bool Capped() const { return capped_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (text_.size() >= kCap) {
      capped_ = true;
      return traits_type::eof();
    }
    text_.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::size_t room = kCap - std::min(kCap, text_.size());
    const std::size_t taken = std::min(room, static_cast<std::size_t>(n));
    text_.append(s, taken);
    if (taken < static_cast<std::size_t>(n)) capped_ = true;
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::string text_;
  bool capped_ = false;
};

// Sweeps of more points than this in one option are passed over: the
// points are computed one after the other, and a million of them say no
// more than a few.
constexpr std::uint64_t kMostPointsPerSweep = 128;

bool SweepTooLong(const std::string& arg) {
  const std::size_t colon = arg.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string_view count = std::string_view(arg).substr(colon + 1);
  if (count.empty() || count.size() > 13 || count.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  return std::stoull(std::string(count)) > kMostPointsPerSweep;
}

// The media file of this process, rewritten for each input.
const std::filesystem::path& MediaFilePath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("raylith-calc-fuzz-" + std::to_string(getpid()) + ".toml");
  return path;
}

std::string CommandLineText(const CalcInput& input) {
  std::string text = "[locale " + std::to_string(input.locale % kLocales.size()) + "]";
  for (const std::string& arg : input.args) text += " '" + Printable(arg) + "'";
  if (input.media_file) text += "\nmedia file:\n" + Printable(*input.media_file);
  return text;
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raylith;
  using namespace raylith::fuzz;
  CalcInput input = ReadCalcInput(data, size);
  for (const std::string& arg : input.args)
    if (SweepTooLong(arg)) return -1;  // not added to the corpus

  std::filesystem::path default_media_file;
  const std::filesystem::path& media_path = MediaFilePath();
  if (input.media_file) {
    std::ofstream(media_path, std::ios::binary | std::ios::trunc) << *input.media_file;
    default_media_file = media_path;
  } else {
    std::error_code ignored;
    std::filesystem::remove(media_path, ignored);  // a named file is then missing
  }
  for (std::string& arg : input.args)
    if (arg == kMediaFileToken) arg = media_path.string();

  CappedOutput output;
  std::ostream out(&output);
  std::ostringstream err;
  const FixedLocale locale(kLocales[input.locale % kLocales.size()]);
  const int code = cli::RunCalc(input.args, locale, out, err, default_media_file);
  StartedUnit().ExpectUnchanged("raylith-calc");

  const std::string command_line = CommandLineText(input);
  CheckCalcPromises({code, output.Text(), err.str(), output.Capped(), command_line});
  return 0;
}
