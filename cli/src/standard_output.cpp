/*
 * Characters collect in a fixed block. When the block fills or the stream is flushed, WritePending
 * passes it to the write call on file descriptor 1 until every byte is out. The first failure's
 * errno is kept, and after that no write is tried and overflow and sync report failure to the
 * stream.
 */
#include "standard_output.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace raylith::cli {

namespace {

long WriteSome(const char* data, std::size_t size) {
#ifdef _WIN32
  return _write(1, data, static_cast<unsigned>(size));
#else
  return static_cast<long>(::write(1, data, size));
#endif
}

}  // namespace

StandardOutputBuffer::StandardOutputBuffer() { setp(block_.data(), block_.data() + block_.size()); }

StandardOutputBuffer::~StandardOutputBuffer() { WritePending(); }

bool StandardOutputBuffer::WritePending() {
  if (error_ != 0) return false;
  const char* next = pbase();
  while (next < pptr()) {
    const long written = WriteSome(next, static_cast<std::size_t>(pptr() - next));
    if (written < 0) {
      // A signal that interrupts the write is retried, not taken as a failure.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // A write may take fewer bytes than asked for; the loop goes on from where it stopped.
    next += written;
  }
  setp(block_.data(), block_.data() + block_.size());
  return true;
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
  if (!WritePending()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int StandardOutputBuffer::sync() { return WritePending() ? 0 : -1; }

}  // namespace raylith::cli
