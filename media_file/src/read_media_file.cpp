#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "raylith/media_file/media_file.h"
#include "raylith/numeric/quoted.h"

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
  // The name shown as the parser's problems show it: a line break in it
  // would split the problem in two.
  contents.problems.push_back(ShownText(name) + ": " + why);
  return contents;
}

std::string CannotBeRead(const std::error_code& reason) { return "cannot be read: " + reason.message(); }

std::error_code LastError(int reason) {
  return reason != 0 ? std::error_code(reason, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

// One byte more than allowed tells a file that is too large, whatever its
// size said before the read.
constexpr std::size_t kBytesToRead = kMediaFileMaxBytes + 1;

#ifndef _WIN32

// Why a file of this type cannot be the media file, or nothing for a
// regular file.
const char* NotAFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode)) return "is a character device, not a file";
  if (S_ISBLK(mode)) return "is a block device, not a file";
  return "is not a regular file";
}

// Closes the descriptor whichever way the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

MediaFileContents ReadOpened(const std::filesystem::path& path, const std::string& name) {
  // Opening a named pipe without O_NONBLOCK waits for a writer, and a
  // device may wait for anything: the type is asked of what was opened,
  // so nothing can be swapped in between the question and the read.
  errno = 0;
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    const int reason = errno;
    // A socket cannot be opened at all: its type is then the reason.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
      if (const char* why = NotAFile(status.st_mode)) return OneProblem(name, why);
    return OneProblem(name, CannotBeRead(LastError(reason)));
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return OneProblem(name, CannotBeRead(LastError(errno)));
  if (const char* why = NotAFile(status.st_mode)) return OneProblem(name, why);

  std::string bytes(kBytesToRead, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return OneProblem(name, CannotBeRead(LastError(errno)));
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return ParseMediaFile(name, bytes);
}

#else

MediaFileContents ReadOpened(const std::filesystem::path& path, const std::string& name) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::directory) return OneProblem(name, "is a folder, not a file");
  if (!error && type != std::filesystem::file_type::regular) return OneProblem(name, "is not a regular file");
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return OneProblem(name, CannotBeRead(LastError(errno)));
  std::string bytes(kBytesToRead, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) return OneProblem(name, CannotBeRead(LastError(errno)));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return ParseMediaFile(name, bytes);
}

#endif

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
  return ReadOpened(path, name);
}

}  // namespace raylith
