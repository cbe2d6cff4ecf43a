#pragma once
// Output on a POSIX file descriptor through a buffer of its own, written with write(2).
// The program's plain front-end and its messages go through it rather than through the C++
// standard streams: a stream, its buffer and its formatting bring code of the C++ library
// (and its locale's facets) into every run's resident memory, some 200 KB in an empty program.

#include <array>
#include <cstddef>
#include <string_view>

namespace talework {

class DescriptorOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  // Writes what is pending.
  ~DescriptorOutput();
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Buffers `bytes`; a full buffer is written at once, a piece larger than it directly.
  void Write(std::string_view bytes);
  // Writes what is pending; false when the descriptor refused it.
  bool Flush();

 private:
  static constexpr std::size_t kBufferBytes = 4096;
  int fd_ = -1;
  std::size_t pending_ = 0;
  std::array<char, kBufferBytes> buffer_{};
};

// Writes `bytes` to the descriptor at once, retrying short writes and interruptions; false
// on an error.
bool WriteAllTo(int fd, std::string_view bytes);

// One line (a newline is added) on standard output or standard error, written at once.
void WriteStandardOutputLine(std::string_view line);
void WriteStandardErrorLine(std::string_view line);

}  // namespace talework
