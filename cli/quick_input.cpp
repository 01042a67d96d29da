#include "cli/quick_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace qm::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads in chunks until the end of the stream or its first NUL, so that an endless stream of NULs
// (/dev/zero) or a sparse file costs no more than the text before it. `sizeHint` is what the file system
// says the file holds: a regular file is read into a string reserved to that size at once instead of
// growing through copies. Reserved pages that are never filled cost no memory.
bool ReadStream(std::FILE* stream, std::uintmax_t sizeHint, std::string& out) {
  constexpr std::size_t kChunk = 65536;
  // A hint is only a hint: a larger file grows as a pipe does, past a reservation that a 32-bit
  // address space can still grant.
  constexpr std::uintmax_t kMostReserved = std::uintmax_t{256} << 20;
  // One byte beyond the hint, so that reaching the end of a file of the expected size needs no growth.
  out.reserve(std::max(static_cast<std::size_t>(std::min(sizeHint, kMostReserved)) + 1, kChunk));
  std::size_t filled = 0;
  for (;;) {
    if (out.capacity() == filled) out.reserve(filled + filled / 2);
    const std::size_t wanted = std::min(kChunk, out.capacity() - filled);
    out.resize(filled + wanted);
    const std::size_t got = std::fread(out.data() + filled, 1, wanted, stream);
    if (const void* nul = std::memchr(out.data() + filled, '\0', got)) {
      out.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - out.data()));
      return true;
    }
    filled += got;
    if (got < wanted) break;  // the end of the stream, or an error
  }
  out.resize(filled);
  return std::ferror(stream) == 0;
}

}  // namespace

std::optional<std::string> ReadInput(const std::string& path, std::string& error) {
  std::string bytes;
  if (path == "-") {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::error_code ec;
    const auto status = std::filesystem::status("/dev/stdin", ec);
    std::uintmax_t hint = 0;
    if (!ec && std::filesystem::is_regular_file(status)) hint = std::filesystem::file_size("/dev/stdin", ec);
    if (!ReadStream(stdin, ec ? 0 : hint, bytes)) {
      error = std::string("cannot read standard input: ") + std::strerror(errno);
      return std::nullopt;
    }
    return bytes;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return std::nullopt;
  }
  std::error_code ec;
  std::uintmax_t hint = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  if (ec) hint = 0;
  if (!ReadStream(file.get(), hint, bytes)) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace qm::cli
