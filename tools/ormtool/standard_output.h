#pragma once
#include <array>
#include <streambuf>

// Standard output written by write(2), keeping the first error: stdio would
// keep only a flag, and the status and message need the reason.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer();
  ~StandardOutputBuffer() override;
  // Writes what is held; the first error of any write so far, or 0.
  int Finish();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void Drain();
  std::array<char, 4096> buffer_{};
  int error_ = 0;
};
