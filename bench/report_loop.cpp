// Parse and full report text of the example report in a plain loop, timed with the standard clock: for
// builds without Google Benchmark, such as the WebAssembly one under node, and for counting instructions
// under callgrind. Prints nanoseconds per report.
// Usage: report_loop REPORT_FILE [PARSES]   (200,000 parses, twice: the first round warms up)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "report/province_report.h"

int main(int argc, char** argv) {
  std::ifstream in(argc > 1 ? argv[1] : "", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.empty()) {
    std::fprintf(stderr, "usage: report_loop REPORT_FILE\n");
    return 2;
  }
  // CR LF line ends, as the platform hands a report over.
  std::string text;
  for (const char c : file) {
    if (c == '\n') text += '\r';
    text += c;
  }
  const int kReports = argc > 2 ? std::atoi(argv[2]) : 200000;
  std::size_t written = 0;
  double nanoseconds = 0;
  for (int round = 0; round < 2; ++round) {  // the first round warms up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReports; ++i) {
      std::string handedOver;
      handedOver.reserve(text.size() + qm::MCProvinceReport::kPadding);
      handedOver = text;
      const qm::MCProvinceReport report(std::move(handedOver));
      written += report.GetText().size();
    }
    nanoseconds = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("%.0f\n", kReports > 0 ? nanoseconds / kReports : 0.0);
  return written == 0 && kReports > 0 ? 1 : 0;
}
