#pragma once
// The filter's streams: its one input, a named file or standard input, read a chunk at a time as it
// arrives, and standard output written as a whole. Does not convert the bytes or look into them; the
// caller decides what they mean and when to stop reading.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qm::cli {

class QuickInput {
 public:
  QuickInput() = default;
  QuickInput(const QuickInput&) = delete;
  QuickInput& operator=(const QuickInput&) = delete;
  ~QuickInput();

  // Opens `path`; "-" is standard input. False with `error` set to a one-line reason.
  bool Open(const std::string& path, std::string& error);

  // The bytes that one read gives, a chunk at most: from a pipe, what is there as soon as it is there, so
  // that the first of them are looked at before the rest is even written. Empty at the end of the input;
  // false with `error` set. The bytes stay valid until the next call.
  bool Read(std::string_view& bytes, std::string& error);

  // What a regular file holds, as the file system says; 0 when that is not known (a pipe, a terminal).
  std::size_t SizeHint() const { return sizeHint_; }

 private:
  int fd_ = -1;
  bool owned_ = false;  // opened here, and closed here
  std::string name_;    // as errors name it
  std::size_t sizeHint_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<char[]> buffer_;  // never zero-filled: it is only read into
};

// Writes all of `bytes` to standard output. 0, or the errno of the failure (EIO where there was none).
int WriteOut(std::string_view bytes);

}  // namespace qm::cli
