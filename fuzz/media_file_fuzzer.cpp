// ParseMediaFile on arbitrary bytes as the contents of a media file.
//
// Whatever the bytes: it returns; every problem is one line of UTF-8 text
// without control characters that starts with the file's name; at most 1000 media are kept, and
// each one follows every rule a medium must follow (checked here again,
// independently of the parser); a second parse gives the same result; and
// the arithmetic mode is unchanged afterwards. The kept media then go into
// a list as the programs make it: each follows the built-in ones under its
// own name and source, and loads with its own constants, also from a copy
// that outlives the list it was made from; and the catalogue's own list
// stays as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <utf8proc.h>

#include "fuzz_support.h"
#include "raylith/media_file/media_file.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/medium_list.h"

namespace raylith::fuzz {
namespace {

constexpr std::string_view kName = "fuzz.toml";

// The code points of a UTF-8 string; false when it is not valid UTF-8.
// Decoded by utf8proc, not by the parser's own walker, so that a fault in
// the walker cannot hide itself.
bool DecodeUtf8(std::string_view text, std::vector<std::int32_t>& code_points) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t i = 0; i < size;) {
    utf8proc_int32_t code_point;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + i, size - i, &code_point);
    if (length <= 0) return false;
    code_points.push_back(code_point);
    i += length;
  }
  return true;
}

// C0, DEL and C1 are Unicode's category Cc, as utf8proc's tables give it.
bool IsControl(std::int32_t code_point) { return utf8proc_category(code_point) == UTF8PROC_CATEGORY_CC; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return lower;
}

void CheckName(const std::string& name, const std::vector<std::string>& earlier) {
  std::vector<std::int32_t> code_points;
  if (!DecodeUtf8(name, code_points)) Fault("a kept name is not UTF-8", Printable(name));
  if (code_points.empty()) Fault("a kept name is empty");
  if (code_points.size() > 60) Fault("a kept name has more than 60 characters", Printable(name));
  for (const std::int32_t c : code_points)
    if (IsControl(c)) Fault("a kept name holds a control character", Printable(name));
  const std::string lower = Lower(name);
  for (const LaserMedium& entry : MediumCatalogue)
    if (Lower(entry.list_text) == lower) Fault("a kept name repeats a built-in one", Printable(name));
  for (const std::string& other : earlier)
    if (Lower(other) == lower) Fault("two kept names are the same but for case", Printable(name));
}

void CheckMedium(const UserMedium& m, const std::vector<std::string>& earlier) {
  CheckName(m.name, earlier);
  for (const double value : {m.sigma_las, m.lambda_las, m.tau_las, m.lambda_pump})
    if (!(std::isfinite(value) && value > 0))
      Fault("a kept constant is not a finite number above 0", Printable(m.name));
  if (!(m.pump_loss >= 0 && m.pump_loss < 1)) Fault("a kept pump loss is outside [0, 1)", Printable(m.name));
  if (m.level_count != 3 && m.level_count != 4) Fault("a kept level count is neither 3 nor 4", Printable(m.name));
  if (m.sigma_abs && !(std::isfinite(*m.sigma_abs) && *m.sigma_abs >= 0 && m.level_count == 3))
    Fault("a kept sigma_abs is negative, not finite or on a four-level medium", Printable(m.name));
  if (m.ion_density && !(std::isfinite(*m.ion_density) && *m.ion_density > 0))
    Fault("a kept ion density is not a finite number above 0", Printable(m.name));
}

void CheckProblem(const std::string& problem) {
  if (problem.compare(0, kName.size() + 1, std::string(kName) + ":") != 0)
    Fault("a problem does not start with the file's name", Printable(problem));
  if (problem.size() <= kName.size() + 2) Fault("a problem without a reason", Printable(problem));
  std::vector<std::int32_t> code_points;
  if (!DecodeUtf8(problem, code_points)) Fault("a problem line is not UTF-8", Printable(problem));
  for (const std::int32_t c : code_points)
    if (IsControl(c)) Fault("a problem line holds a control character", Printable(problem));
}

// The list the kept media went into, read back entry by entry.
void CheckListed(const MediumList& list, const std::vector<UserMedium>& media) {
  if (list.size() != MediumCatalogue.size() + media.size()) Fault("the list does not hold every kept medium");
  for (std::size_t i = 0; i < media.size(); ++i) {
    const UserMedium& m = media[i];
    const std::size_t index = MediumCatalogue.size() + i;
    if (list[index].list_text != m.name || list.Source(index) != m.source)
      Fault("a listed medium lost its name or its source", Printable(m.name));
    const ActiveMediumValues loaded = MediumValuesAt(list, static_cast<std::int32_t>(index));
    if (loaded.sigma_las != m.sigma_las || loaded.lambda_las != m.lambda_las || loaded.tau_las != m.tau_las ||
        loaded.lambda_pump != m.lambda_pump || loaded.pump_loss != m.pump_loss || loaded.level_count != m.level_count ||
        (m.sigma_abs && loaded.sigma_abs != *m.sigma_abs) || (m.ion_density && loaded.ion_density != *m.ion_density))
      Fault("a listed medium loads other constants than its own", Printable(m.name));
  }
  if (MediumValuesAt(list, static_cast<std::int32_t>(list.size())).sigma_las != MediumCatalogue[0].sigma_las)
    Fault("an index past the list does not load the first entry");
}

bool SameMedium(const UserMedium& a, const UserMedium& b) {
  return a.name == b.name && a.sigma_las == b.sigma_las && a.lambda_las == b.lambda_las && a.tau_las == b.tau_las &&
         a.lambda_pump == b.lambda_pump && a.pump_loss == b.pump_loss && a.level_count == b.level_count &&
         a.sigma_abs == b.sigma_abs && a.ion_density == b.ion_density && a.source == b.source;
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raylith;
  using namespace raylith::fuzz;
  const std::string_view bytes = InputBytes(data, size).Rest();
  const MediaFileContents contents = ParseMediaFile(kName, bytes);
  StartedUnit().ExpectUnchanged("ParseMediaFile");

  if (contents.media.size() > kMediaFileMaxMedia) Fault("more than 1000 media kept");
  std::vector<std::string> earlier;
  for (const UserMedium& medium : contents.media) {
    CheckMedium(medium, earlier);
    earlier.push_back(medium.name);
  }
  for (const std::string& problem : contents.problems) CheckProblem(problem);

  const MediaFileContents again = ParseMediaFile(kName, bytes);
  bool same = again.problems == contents.problems && again.media.size() == contents.media.size();
  for (std::size_t i = 0; same && i < contents.media.size(); ++i) same = SameMedium(again.media[i], contents.media[i]);
  if (!same) Fault("a second parse of the same bytes gave another result", Printable(bytes));

  // The copy views the texts of a list that is gone by the time it is
  // read: AddressSanitizer reports it if they went with that list.
  MediumList listed;
  {
    const MediumList made = MediumListWith(contents.media);
    listed = made;
  }
  CheckListed(listed, contents.media);
  StartedUnit().ExpectUnchanged("loading the listed media");
  if (MediumList().size() != MediumCatalogue.size()) Fault("making a list added media to the catalogue's list");
  return 0;
}
