#pragma once
// A stream buffer on a POSIX file descriptor: what is read comes from read(2) and what is
// written goes to write(2), through buffers of its own. The plain front-end plays on
// standard input and output through it, so that a run does not go through the C library's
// stdio for every character of its input and every piece of its output.

#include <array>
#include <streambuf>

namespace talework {

class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  // Writes what is pending.
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  // Writes `count` bytes, retrying short writes and interruptions; false on an error.
  bool WriteAll(const char* bytes, std::size_t count);

  static constexpr std::size_t kBufferBytes = 4096;
  int fd_ = -1;
  std::array<char, kBufferBytes> in_{};
  std::array<char, kBufferBytes> out_{};
};

}  // namespace talework
