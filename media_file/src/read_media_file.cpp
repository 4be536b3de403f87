#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "raylith/media_file/media_file.h"

namespace raylith {

namespace {

std::string DisplayName(const std::filesystem::path& path) {
  try {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
  } catch (const std::exception&) {
    // A Windows name that is not valid UTF-16 has no UTF-8 form.
    return "the media file";
  }
}

MediaFileContents OneProblem(const std::string& name, const std::string& why) {
  MediaFileContents contents;
  contents.problems.push_back(name + ": " + why);
  return contents;
}

std::string CannotBeRead(const std::error_code& reason) { return "cannot be read: " + reason.message(); }

}  // namespace

MediaFileContents ReadMediaFile(const std::filesystem::path& path, WhenAbsent when_absent) {
  const std::string name = DisplayName(path);
  std::error_code error;
  // The link itself, so that a link to nothing is a problem, not silence.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    if (when_absent == WhenAbsent::kNoMedia) return {};
    return OneProblem(name, CannotBeRead(std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  if (error) return OneProblem(name, CannotBeRead(error));
  if (std::filesystem::is_directory(path, error)) return OneProblem(name, "is a folder, not a file");

  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int reason = errno;
    return OneProblem(name, CannotBeRead(reason != 0 ? std::error_code(reason, std::generic_category())
                                                     : std::make_error_code(std::errc::io_error)));
  }
  // One byte more than allowed tells a file that is too large, whatever
  // its size said before the read; a device or pipe has no size at all.
  std::string bytes(kMediaFileMaxBytes + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) {
    const int reason = errno;
    return OneProblem(name, CannotBeRead(reason != 0 ? std::error_code(reason, std::generic_category())
                                                     : std::make_error_code(std::errc::io_error)));
  }
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return ParseMediaFile(name, bytes);
}

}  // namespace raylith
