/*
 * Collects output in a fixed buffer and hands it to write(2) whenever it fills, is flushed or is
 * finished. The first error is kept, and output after it is dropped.
 */
#include "ormtool/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace {
constexpr int kStandardOutput = 1;
}  // namespace

StandardOutputBuffer::StandardOutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

StandardOutputBuffer::~StandardOutputBuffer() { Drain(); }

void StandardOutputBuffer::Drain() {
  const char* at = pbase();
  while (at < pptr() && error_ == 0) {
    const ssize_t put = write(kStandardOutput, at, static_cast<std::size_t>(pptr() - at));
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error_ = put < 0 ? errno : EIO;
      break;
    }
    at += put;
  }
  // The buffer is emptied even after an error, so overflow has room for its character.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
  Drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// Success is reported even after a failed write; the error is seen only through Finish.
int StandardOutputBuffer::sync() {
  Drain();
  return 0;
}

int StandardOutputBuffer::Finish() {
  Drain();
  return error_;
}
