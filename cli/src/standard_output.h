#pragma once

#include <array>
#include <streambuf>

namespace raylith::cli {

// Standard output written in large blocks straight to the file descriptor,
// keeping the system's reason when a write fails (a full disk, /dev/full),
// which an std::ostream alone forgets. After a failure the stream reports
// bad and nothing more is written.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer();
  StandardOutputBuffer(const StandardOutputBuffer&) = delete;
  StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;
  ~StandardOutputBuffer() override;

  // The errno of the failed write, 0 while every write succeeded.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool WritePending();

  std::array<char, 1 << 16> block_;
  int error_ = 0;
};

}  // namespace raylith::cli
