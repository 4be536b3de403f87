/*
 * Checks ReadMediaFile against real files on disk: what it parses, the problems it reports, and
 * the kinds of path it refuses. Each test gets a fresh temporary folder named after the test.
 * Write puts bytes at the single path media.toml inside it, and Named gives a path's UTF-8 bytes,
 * so expected problem texts are built exactly as ReadMediaFile prefixes them. The cases cover
 * absent files under both WhenAbsent choices, escaped names, folders, the size limit, reading
 * without side effects, unreadable and non-regular files, dangling links and the shipped example
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#endif

#include "media_file_case.h"
#include "raylith/media_file/media_file.h"

namespace raylith {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ReadMediaFileTest : public ::testing::Test {
 protected:
  // The folder name comes from the test's name, so tests never share files. Removing it first
  // clears anything left by an earlier run that stopped before its destructor ran.
  ReadMediaFileTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("raylith-media-") + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Owner permissions are restored before removal because one test sets them to none. The
  // error_code overloads keep the destructor from throwing when media.toml is absent or is not a
  // plain file.
  ~ReadMediaFileTest() override {
    std::error_code ignored;
    fs::permissions(folder_ / "media.toml", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  // The temporary stream is flushed and closed at the end of its statement, before the path is
  // returned. Binary mode stores the bytes without newline translation, and a second call
  // overwrites the first.
  fs::path Write(const std::string& bytes) {
    const fs::path path = folder_ / "media.toml";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Copying the u8string's bytes gives the same text on every platform, whatever the native path
  // encoding is.
  std::string Named(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
  }

  fs::path folder_;
};

TEST_F(ReadMediaFileTest, ReadsTheFileAndNamesItByItsPath) {
  const fs::path path = Write(testing::ValidMedium("Yb:YAG") + "[[medium]]\n");
  const MediaFileContents contents = ReadMediaFile(path);
  ASSERT_EQ(contents.media.size(), 1u);
  EXPECT_EQ(contents.media[0].name, "Yb:YAG");
  ASSERT_EQ(contents.problems.size(), 5u);
  EXPECT_EQ(contents.problems[0], Named(path) + ":7: name: missing; every medium must have it");
}

TEST_F(ReadMediaFileTest, AnAbsentFileIsAProblemOnlyWhereTheUserNamedIt) {
  // One path lies in an existing folder and one in a folder that does not exist. Both give the
  // same ENOENT message under the default, and nothing under kNoMedia.
  for (const fs::path& path : {folder_ / "media.toml", folder_ / "no folder" / "media.toml"}) {
    const MediaFileContents named = ReadMediaFile(path);
    EXPECT_TRUE(named.media.empty());
    EXPECT_EQ(named.problems,
              std::vector<std::string>{Named(path) + ": cannot be read: " +
                                       std::make_error_code(std::errc::no_such_file_or_directory).message()});

    const MediaFileContents by_default = ReadMediaFile(path, WhenAbsent::kNoMedia);
    EXPECT_TRUE(by_default.media.empty());
    EXPECT_TRUE(by_default.problems.empty());
  }
  EXPECT_FALSE(fs::exists(folder_ / "media.toml")) << "reading created the file";
}

// A control character in the file's name is shown escaped, in the problems
// of reading as in those of parsing, so that each problem stays one line.
TEST_F(ReadMediaFileTest, AControlCharacterInTheNameIsShownEscaped) {
  // The folder part ends with the separator, so each expected text only has to spell out the
  // escaped file name. The first check comes before the Windows skip because it needs no file to
  // exist.
  const std::string folder = Named(folder_) + static_cast<char>(fs::path::preferred_separator);
  EXPECT_EQ(ReadMediaFile(folder_ / "a\nb.toml").problems,
            std::vector<std::string>{folder + "a\\u000Ab.toml: cannot be read: " +
                                     std::make_error_code(std::errc::no_such_file_or_directory).message()});
#ifdef _WIN32
  GTEST_SKIP() << "Windows allows no control character in a file's name, so no such file can be parsed";
#endif
  const fs::path odd = folder_ / "\x1b[2J.toml";
  std::ofstream(odd, std::ios::binary) << "[[medium]]\n";
  const std::vector<std::string> problems = ReadMediaFile(odd).problems;
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(problems[0].starts_with(folder + "\\u001B[2J.toml:1: ")) << problems[0];
}

TEST_F(ReadMediaFileTest, AFolderIsAProblemEvenByDefault) {
  // A folder at the path is reported under both WhenAbsent values, unlike an absent path.
  fs::create_directory(folder_ / "media.toml");
  for (const WhenAbsent when_absent : {WhenAbsent::kProblem, WhenAbsent::kNoMedia}) {
    const MediaFileContents contents = ReadMediaFile(folder_ / "media.toml", when_absent);
    EXPECT_TRUE(contents.media.empty());
    EXPECT_EQ(contents.problems, std::vector<std::string>{Named(folder_ / "media.toml") + ": is a folder, not a file"});
  }
}

TEST_F(ReadMediaFileTest, AFileAboveOneMebibyteIsNotParsed) {
  // The medium, one '#', then 2^20 minus the medium's size of 'x' comes to 2^20 + 1 = 1048577
  // bytes, one byte over the limit. The tail is a comment, so only the size can cause the refusal.
  const std::string medium = testing::ValidMedium("A");
  const fs::path path = Write(medium + "#" + std::string((1 << 20) - medium.size(), 'x'));
  ASSERT_EQ(fs::file_size(path), 1048577u);
  const MediaFileContents contents = ReadMediaFile(path);
  EXPECT_TRUE(contents.media.empty());
  EXPECT_EQ(contents.problems,
            std::vector<std::string>{Named(path) +
                                     ": larger than the 1 MiB (1048576 bytes) a media file may have; not read"});
}

TEST_F(ReadMediaFileTest, ReadingChangesNothing) {
  // Whatever the content yields, the bytes, the modification time and the folder's single entry
  // must all stay as they were. That includes no temporary or backup file left beside the file.
  const std::string bytes = testing::ValidMedium("A", "pump_loss = 7\n");
  const fs::path path = Write(bytes);
  const fs::file_time_type written = fs::last_write_time(path);
  ReadMediaFile(path);
  std::ifstream file(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(after, bytes);
  EXPECT_EQ(fs::last_write_time(path), written);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder_), {}), std::vector<fs::path>{path})
      << "reading left another file beside it";
}

#ifndef _WIN32
TEST_F(ReadMediaFileTest, AnUnreadableFileGivesTheSystemsReason) {
  // Permission bits do not stop root, so the test could not see a refusal when run as root.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const fs::path path = Write(testing::ValidMedium("A"));
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(ReadMediaFile(path, WhenAbsent::kNoMedia).problems,
            std::vector<std::string>{Named(path) + ": cannot be read: Permission denied"});
}

// Reading a named pipe would wait for a writer that never comes; a device
// or a socket is no file either. Each is one problem, answered at once.
TEST_F(ReadMediaFileTest, OnlyARegularFileIsRead) {
  // Each case makes a different non-regular node at the same path. The device case links to
  // /dev/null, so the link is followed and its target reported. The socket case checks the path
  // fits sun_path before the strcpy. Closing the socket leaves its file in place.
  const fs::path path = folder_ / "media.toml";
  const struct {
    const char* kind;
    std::function<void()> make;
    std::string problem;
  } cases[] = {
      {"named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a named pipe, not a file"},
      {"device", [&] { fs::create_symlink("/dev/null", path); }, "is a character device, not a file"},
      {"socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(path.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, path.c_str());
         ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         close(fd);
       },
       "is a socket, not a file"},
  };
  for (const auto& c : cases) {
    // Clears the node the previous case made, so each make call starts from an empty path.
    fs::remove(path);
    c.make();
    for (const WhenAbsent when_absent : {WhenAbsent::kProblem, WhenAbsent::kNoMedia}) {
      const auto start = std::chrono::steady_clock::now();
      // Reading runs on its own thread so that a reader blocked on a FIFO cannot hang the test. If
      // it has not finished after 5 s, a brief nonblocking writer releases it so get() can return.
      // Each read must still finish within 500 ms.
      std::future<MediaFileContents> read = std::async(std::launch::async, ReadMediaFile, path, when_absent);
      if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << c.kind << ": still reading after 5 s";
        // A writer that comes and goes lets a blocked reader finish.
        if (const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
      }
      const MediaFileContents contents = read.get();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.kind;
      EXPECT_TRUE(contents.media.empty()) << c.kind;
      EXPECT_EQ(contents.problems, std::vector<std::string>{Named(path) + ": " + c.problem}) << c.kind;
    }
  }
}

// A link whose target is missing exists itself, so it is reported even under kNoMedia, with the
// system's ENOENT text.
TEST_F(ReadMediaFileTest, ALinkToNothingIsAProblemEvenByDefault) {
  fs::create_symlink(folder_ / "moved.toml", folder_ / "media.toml");
  EXPECT_EQ(ReadMediaFile(folder_ / "media.toml", WhenAbsent::kNoMedia).problems,
            std::vector<std::string>{Named(folder_ / "media.toml") + ": cannot be read: No such file or directory"});
}
#endif

// The failure message is only streamed when the expectation fails, so front() is only reached when
// problems is not empty. Every value is compared exactly: the file's decimal texts must parse to
// the same doubles as these literals.
TEST(MediaExampleFile, ParsesWithoutAProblem) {
  const MediaFileContents contents = ReadMediaFile(RAYLITH_MEDIA_EXAMPLE);
  EXPECT_TRUE(contents.problems.empty()) << contents.problems.front();
  ASSERT_EQ(contents.media.size(), 2u);
  const UserMedium& m = contents.media.front();
  EXPECT_EQ(m.name, "Ti:sapphire");
  EXPECT_EQ(m.sigma_las, 3e-19);
  EXPECT_EQ(m.lambda_las, 8e-7);
  EXPECT_EQ(m.tau_las, 3.2e-6);
  EXPECT_EQ(m.lambda_pump, 5.32e-7);
  EXPECT_EQ(m.pump_loss, 0.2);
  EXPECT_EQ(m.level_count, 4);
  EXPECT_FALSE(m.source.empty());
  // The quasi-three-level example, with the values the text gives.
  const UserMedium& yb = contents.media[1];
  EXPECT_EQ(yb.name, "Yb:YAG");
  EXPECT_EQ(yb.sigma_las, 2.0e-20);
  EXPECT_EQ(yb.lambda_las, 1.03e-6);
  EXPECT_EQ(yb.tau_las, 9.5e-4);
  EXPECT_EQ(yb.lambda_pump, 9.4e-7);
  EXPECT_EQ(yb.level_count, 3);
  EXPECT_EQ(yb.sigma_abs, 1.1e-21);
  EXPECT_EQ(yb.ion_density, 1.38e20);
  EXPECT_FALSE(yb.source.empty());
}

}  // namespace
}  // namespace raylith
