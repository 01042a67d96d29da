#pragma once
// Report texts for the engine's tests: the fixtures in tests/data and small edits of them.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace qm::test {

inline std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The example report as the platform hands it over: CR LF line ends.
inline std::string HumanReport() {
  return ReadData("human-report.txt");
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

// The text with its first `from` replaced by `to`; the test fails loudly if `from` is missing.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture lacks: " + std::string(from));
  return text.replace(at, from.size(), to);
}

}  // namespace qm::test
