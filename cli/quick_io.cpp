/*
 * Puts the descriptor calls of Windows and POSIX behind one set of small functions, so that the
 * class and WriteOut need almost no platform code of their own. Open comes before Read: it settles
 * the descriptor, the name that errors use and the buffer size that Read allocates by. WriteOut
 * shares no state with the class and writes straight to descriptor 1.
 */
#include "cli/quick_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qm::cli {
namespace {

// The file calls of the C runtime, which Windows names with an underscore and counts in unsigned ints.
#ifdef _WIN32
int OpenForReading(const char* path) {
  return _open(path, _O_RDONLY | _O_BINARY);
}
long ReadFrom(int fd, char* into, std::size_t size) {
  // The cap keeps the count within unsigned and the result within int; a larger request just comes
  // back short.
  return _read(fd, into, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
long WriteTo(int fd, const char* from, std::size_t size) {
  return _write(fd, from, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
void Close(int fd) {
  _close(fd);
}
using FileStatus = struct _stat64;
int StatusOf(int fd, FileStatus& status) {
  return _fstat64(fd, &status);
}
bool IsFolder(const FileStatus& status) {
  return (status.st_mode & _S_IFMT) == _S_IFDIR;
}
bool IsRegular(const FileStatus& status) {
  return (status.st_mode & _S_IFMT) == _S_IFREG;
}
#else
int OpenForReading(const char* path) {
  return open(path, O_RDONLY | O_CLOEXEC);
}
long ReadFrom(int fd, char* into, std::size_t size) {
  return read(fd, into, size);
}
long WriteTo(int fd, const char* from, std::size_t size) {
  return write(fd, from, size);
}
void Close(int fd) {
  close(fd);
}
using FileStatus = struct stat;
int StatusOf(int fd, FileStatus& status) {
  return fstat(fd, &status);
}
bool IsFolder(const FileStatus& status) {
  return S_ISDIR(status.st_mode);
}
bool IsRegular(const FileStatus& status) {
  return S_ISREG(status.st_mode);
}
#endif

constexpr std::size_t kChunk = 65536;

}  // namespace

QuickInput::~QuickInput() {
  if (owned_) Close(fd_);
}

bool QuickInput::Open(const std::string& path, std::string& error) {
  if (path == "-") {
#ifdef _WIN32
    // Without binary mode the runtime would turn CR LF into LF and take Ctrl-Z for the end of the
    // input.
    _setmode(0, _O_BINARY);
#endif
    fd_ = 0;
    name_ = "standard input";
  } else {
    fd_ = OpenForReading(path.c_str());
    name_ = "'" + path + "'";
    if (fd_ < 0) {
      error = "cannot open " + name_ + ": " + std::strerror(errno);
      return false;
    }
    // Set only once the open has succeeded, yet before the folder check, so the destructor also
    // closes a folder refused below.
    owned_ = true;
  }
  FileStatus status{};
  // A failed status call is no error: the hint stays 0 and the input is read in chunks.
  if (StatusOf(fd_, status) == 0) {
    // A folder opens for reading on some systems but has no bytes to give.
    if (IsFolder(status)) {
      error = "cannot read " + name_ + ": " + std::strerror(EISDIR);
      return false;
    }
    // A file of 1000 bytes gets a hint of 1000 and a buffer of 1001; one of 65536 is not below
    // kChunk and gets a buffer of 65536.
    if (IsRegular(status) && status.st_size > 0) {
      sizeHint_ = static_cast<std::size_t>(std::min<unsigned long long>(
          static_cast<unsigned long long>(status.st_size), std::numeric_limits<std::size_t>::max()));
    }
  }
  // A small file's bytes in one read with room to see its end; anything else a chunk at a time.
  capacity_ = sizeHint_ > 0 && sizeHint_ < kChunk ? sizeHint_ + 1 : kChunk;
  return true;
}

bool QuickInput::Read(std::string_view& bytes, std::string& error) {
  if (!buffer_) buffer_.reset(new char[capacity_]);  // default-initialised: not zero-filled
  for (;;) {
    const long got = ReadFrom(fd_, buffer_.get(), capacity_);
    if (got >= 0) {
      bytes = std::string_view(buffer_.get(), static_cast<std::size_t>(got));
      return true;
    }
    // A signal came before any byte was read, so nothing is lost by asking again.
    if (errno == EINTR) continue;
    error = "cannot read " + name_ + ": " + std::strerror(errno);
    return false;
  }
}

int WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const long wrote = WriteTo(1, bytes.data(), bytes.size());
    if (wrote > 0) {
      // A write may take only a part: 4 of 10 bytes leaves 6 for the next turn.
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of nothing ends the loop as EIO, since trying again might never finish.
      return wrote < 0 && errno != 0 ? errno : EIO;
    }
  }
  return 0;
}

}  // namespace qm::cli
