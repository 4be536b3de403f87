#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/media_file/user_medium.h"

namespace raylith {

// What a media file gave: the media without a problem, in file order, and
// one line for each problem found, in file order. A medium with any problem
// is left out whole; the others are kept.
//
// Every problem line starts with the file's name and takes one of three
// forms:
//   NAME: WHY                                 the file as a whole
//                                             ("media.toml: cannot be read: Permission denied")
//   NAME:LINE:COLUMN: TOML syntax error: WHY  the file is not TOML; nothing in it is used
//                                             ("media.toml:3:14: TOML syntax error: ...")
//   NAME:LINE: KEY: WHY                       one key, at the line of its value; a missing
//                                             key at the line of its [[medium]] header
//                                             ("media.toml:7: sigma_las: must be a finite
//                                             number above 0 (got -3e-19)")
// Lines and columns count from 1, columns in characters.
//
// The rules: the file has at most kMediaFileMaxBytes bytes and at most
// kMediaFileMaxMedia [[medium]] tables (those after are left out); each
// medium has exactly the keys of UserMedium; sigma_las, lambda_las, tau_las
// and lambda_pump are finite numbers above 0, pump_loss is in [0, 1),
// level_count is the integer 3 or 4, sigma_abs is a finite number of 0 or
// above and only for level_count 3, ion_density is a finite number above
// 0; a name is not empty, has at most
// kMediumNameMaxCharacters characters (Unicode code points), holds no
// control character (U+0000 to U+001F, U+007F to U+009F) and no format
// character (category Cf), neither starts nor ends with white space, is
// neither "all" nor all digits (raylith-calc reads those otherwise) and
// differs from every built-in list text and every earlier name in the
// file, compared after NFKC normalisation and case folding. The values
// shown for a medium (photon energy, wavelength in nm, lifetime in
// microseconds, Es, Is, the amplifier's gamma) must not overflow binary64. Integers are accepted where a
// number is expected; each number is the binary64 nearest to what is
// written.
//
// A medium's position among the user's media is its place in the file,
// kept or left out, so that leaving one out moves none of the others:
// `tables` has one entry for each [[medium]] table, in file order.
struct MediumTable {
  std::string name;                   // as written, shown safely in one line; empty when it is not a string
  bool kept = false;                  // true for the media in `media`, in their order
  std::vector<std::string> problems;  // the lines of `problems` that are this medium's, in file order
};
struct MediaFileContents {
  std::vector<UserMedium> media;
  std::vector<std::string> problems;
  std::vector<MediumTable> tables;
};

// Parses the bytes of a file; `display_name` starts each problem line.
// Throws nothing but std::bad_alloc, whatever the bytes.
MediaFileContents ParseMediaFile(std::string_view display_name, std::string_view bytes);

// What ReadMediaFile does when no file is at the path.
enum class WhenAbsent {
  kProblem,  // a file the user named: its absence is a problem
  kNoMedia,  // the default file: no file is no media and no problem
};

// Reads the file and parses it, naming it by its path in the problems. It
// opens the file for reading only: it never creates, writes or locks it.
// A file that cannot be read is one problem with the system's reason; a
// file above kMediaFileMaxBytes is one problem and is not parsed.
MediaFileContents ReadMediaFile(const std::filesystem::path& path, WhenAbsent when_absent = WhenAbsent::kProblem);

}  // namespace raylith
