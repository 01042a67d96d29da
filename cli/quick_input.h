#pragma once
// Reads a whole input, a named file or standard input, into one string, up to its first NUL.
// Does not convert the text; the caller decides what the bytes mean.

#include <optional>
#include <string>

namespace qm::cli {

// The input's bytes before its first NUL, which ends a text (nothing after it is read), or nothing with
// `error` set to a one-line reason. The path "-" is standard input.
std::optional<std::string> ReadInput(const std::string& path, std::string& error);

}  // namespace qm::cli
