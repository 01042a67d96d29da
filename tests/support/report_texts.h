#pragma once
// Report texts for the tests: the files of tests/data and examples/, read so that a missing one fails the
// test that needs it, and small edits of them. Holds no expected results.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm::test {

// A file of the source tree, e.g. "examples/province-report.txt", byte for byte. Throws when it cannot be
// read, so that the test fails naming the file instead of comparing against an empty text.
inline std::string ReadSourceFile(std::string_view path) {
  const std::string fullPath = std::string(QM_SOURCE_DIR) + "/" + std::string(path);
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw std::runtime_error("missing test file: " + fullPath);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A file of tests/data.
inline std::string ReadData(std::string_view name) {
  return ReadSourceFile("tests/data/" + std::string(name));
}

// Reports as a Windows edit control hands them over: Windows-1252 with CR LF line ends.
inline std::string HumanReport() {
  return ReadData("human-report.txt");
}
inline std::string OrcUnknownThievesReport() {
  return ReadData("orc-unknown-thieves.txt");
}

// Turns LF line ends into CR LF, so that tests can write reports as plain literals.
inline std::string CrLf(std::string_view lf) {
  std::string text;
  for (char c : lf) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// The text with its first `from` replaced by `to`; a fixture that lacks `from` fails loudly.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture lacks: " + std::string(from));
  return text.replace(at, from.size(), to);
}

}  // namespace qm::test
