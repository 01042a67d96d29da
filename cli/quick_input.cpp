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

// Reads to the end of the stream; `sizeHint` is what the file system says the file holds, so that a
// regular file is read into a string of the right size at once instead of growing through copies.
bool ReadStream(std::FILE* stream, std::uintmax_t sizeHint, std::string& out) {
  // One byte beyond the hint, so that reaching the end of a file of the expected size needs no growth.
  out.resize(std::max<std::size_t>(static_cast<std::size_t>(sizeHint) + 1, 65536));
  std::size_t filled = 0;
  for (;;) {
    const std::size_t wanted = out.size() - filled;
    const std::size_t got = std::fread(out.data() + filled, 1, wanted, stream);
    filled += got;
    if (got < wanted) break;  // the end of the stream, or an error
    out.resize(out.size() + out.size() / 2);
  }
  out.resize(filled);
  return std::ferror(stream) == 0;
}

}  // namespace

std::optional<std::string> ReadInput(const std::string& path, std::string& error) {
  std::string bytes;
  if (path.empty() || path == "-") {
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
