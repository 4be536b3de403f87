#include "user_media.h"

#include "raylith/cli/usage_error.h"
#include "raylith/media_file/media_file.h"

namespace raylith::cli {

RunMedia ReadUserMedia(const std::optional<std::string>& named_file, const std::filesystem::path& default_file,
                       std::ostream& err) {
  MediaFileContents contents;
  if (named_file) {
    // A file asked for by name is part of the command: a problem in it is
    // a mistake on the command line, and nothing runs on half of it.
    contents = ReadMediaFile(*named_file, WhenAbsent::kProblem);
    if (!contents.problems.empty()) throw UsageError(std::move(contents.problems));
  } else if (!default_file.empty()) {
    contents = ReadMediaFile(default_file, WhenAbsent::kNoMedia);
    for (const std::string& problem : contents.problems) err << "raylith-calc: warning: " << problem << '\n';
  }
  return {MediumListWith(contents.media), MediumPositions(MediumCatalogue.size(), contents.tables)};
}

}  // namespace raylith::cli
