#include "raylith/cli/user_media.h"

#include "raylith/cli/usage_error.h"
#include "raylith/media_file/media_file.h"

namespace raylith::cli {

namespace {

// Every problem starts with the file's name, which may hold any byte but
// "/" and NUL: a line break in it would split the problem in two.
std::vector<std::string> OnTheirLines(const std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  for (const std::string& problem : problems) lines.push_back(EscapedControls(problem));
  return lines;
}

}  // namespace

RunMedia ReadUserMedia(const std::optional<std::string>& named_file, const std::filesystem::path& default_file,
                       std::ostream& err) {
  MediaFileContents contents;
  if (named_file) {
    // A file asked for by name is part of the command: a problem in it is
    // a mistake on the command line, and nothing runs on half of it.
    contents = ReadMediaFile(*named_file, WhenAbsent::kProblem);
    if (!contents.problems.empty()) throw UsageError(OnTheirLines(contents.problems));
  } else if (!default_file.empty()) {
    contents = ReadMediaFile(default_file, WhenAbsent::kNoMedia);
    for (const std::string& problem : OnTheirLines(contents.problems))
      err << "raylith-calc: warning: " << problem << '\n';
  }
  return {MediumListWith(contents.media), MediumPositions(MediumCatalogue.size(), contents.tables)};
}

}  // namespace raylith::cli
