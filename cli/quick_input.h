#pragma once
// Reads a whole input, a named file or standard input, into one string.
// Does not convert the text; the caller decides what the bytes mean.

#include <optional>
#include <string>

namespace qm::cli {

// The input's bytes, or nothing with `error` set to a one-line reason. An empty path or "-" is stdin.
std::optional<std::string> ReadInput(const std::string& path, std::string& error);

}  // namespace qm::cli
