// Parse and full report text of the example report, and of reports padded with text between their
// figures, from 1 KiB to 16 MiB: the cost per byte should stay flat. The text is moved in, as the
// dialog and the filter hand it over.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "report/province_report.h"
#include "stats/figure_text.h"

namespace {

// The example report with CR LF line ends, as the platform hands it over.
std::string ExampleReport() {
  std::ifstream in(QM_EXAMPLE_REPORT, std::ios::binary);
  std::ostringstream lf;
  lf << in.rdbuf();
  std::string text;
  for (char c : lf.str()) {
    if (c == '\n') text += '\r';
    text += c;
  }
  if (text.empty()) throw std::runtime_error("example report missing");
  return text;
}

// The example grown to `size` bytes by lines without digits or commas, spread over the gaps between the
// fourteen figure lines, so that the parser walks all of them.
std::string PaddedReport(std::size_t size) {
  const std::string example = ExampleReport();
  const std::string line =
      "the granaries are full and the walls are manned through the long winter night\r\n";
  const std::size_t firstFigure = example.find("Land\t");
  std::size_t pad = size > example.size() ? size - example.size() : 0;
  std::string text = example.substr(0, firstFigure);
  std::size_t at = firstFigure;
  for (int gap = 13; at != std::string::npos; --gap) {
    const std::size_t next = example.find("\r\n", at);
    const std::size_t end = next == std::string::npos ? example.size() : next + 2;
    text.append(example, at, end - at);
    at = next == std::string::npos || end == example.size() ? std::string::npos : end;
    if (gap > 0 && at != std::string::npos) {
      std::size_t share = pad / static_cast<std::size_t>(gap);
      pad -= share;
      for (; share >= line.size(); share -= line.size()) text += line;
      text.append(share, ' ');
    }
  }
  return text;
}

// The text as the filter hands it over: a fresh string with room for the report's padding, moved into
// the report. Making that string is the boundary's work, so only the report's constructor is timed.
std::string HandedOver(const std::string& report) {
  std::string text;
  text.reserve(report.size() + qm::MCProvinceReport::kPadding);
  text = report;
  return text;
}

void Parse(benchmark::State& state, const std::string& report) {
  for (auto _ : state) {
    std::string text = HandedOver(report);
    const auto start = std::chrono::steady_clock::now();
    qm::MCProvinceReport parsed(std::move(text));
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(parsed);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(report.size()));
  state.counters["ns_per_byte"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(report.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ExampleReport(benchmark::State& state) {
  Parse(state, ExampleReport());
}

void BM_PaddedReport(benchmark::State& state) {
  const std::string report = PaddedReport(static_cast<std::size_t>(state.range(0)));
  if (qm::MCProvinceReport(report).GetBoats() != "12") state.SkipWithError("padding changed the figures");
  Parse(state, report);
}

// A ratio text, from values as the statistics give them (float quotients). Below 1e14 the exact integer
// path writes it where the compiler has 128-bit integers; from 1e14 on, and on a 32-bit build always, the
// 17-digit string path does.
void BM_FormatRatio(benchmark::State& state) {
  const double scale = state.range(0) == 0 ? 1.0 : 1e15;
  std::vector<double> values;
  for (int i = 0; i < 1024; ++i) {
    values.push_back(static_cast<double>(static_cast<float>(0.37 + i * 0.193)) * scale);
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qm::FormatRatio(values[i++ % values.size()]));
}

}  // namespace

BENCHMARK(BM_FormatRatio)->ArgName("huge")->Arg(0)->Arg(1);
BENCHMARK(BM_ExampleReport)->UseManualTime();
BENCHMARK(BM_PaddedReport)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
