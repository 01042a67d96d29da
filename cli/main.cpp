// quillmark-quick: reads a province report and writes its full report text, as the Quick command does.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/quick_input.h"
#include "cli/quick_json.h"
#include "report/many_reports.h"
#include "report/province_report.h"
#include "report/report_error.h"
#include "text/text_boundary.h"

namespace {

constexpr int kExitParseError = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kProgram = "quillmark-quick";

constexpr std::string_view kHelp =
    "Usage: quillmark-quick [--all] [--raw] [--plain] [--json] [FILE]\n"
    "Reads a province report from FILE, or from standard input when FILE is absent or \"-\",\n"
    "and writes its full report text to standard output, as Quick puts it on the clipboard.\n"
    "\n"
    "  --all    read every report of the input (each begins at a line starting \"The Province\n"
    "           of\") and write each one's text followed by an empty line, in input order; a\n"
    "           report that fails gives its line and reason on standard error. With --json,\n"
    "           one line of JSON for each report, for one that fails\n"
    "           {\"error\": {\"code\": N, \"message\": \"...\"}, \"at\": LINE}\n"
    "  --raw    read and write single-byte text without code-page conversion; the output is\n"
    "           then the full report text byte for byte, in code page 437\n"
    "  --plain  write the full report text without the code page 437 step: the same lines\n"
    "           with every character as the report had it (Windows-1252 bytes with --raw)\n"
    "  --json   write one JSON object with every field, the race, its unit names and the\n"
    "           statistics (UTF-8, before the code page 437 step)\n"
    "  --help   show this text\n"
    "\n"
    "Input and output are UTF-8 unless --raw is given; LF line ends are accepted, one leading\n"
    "byte-order mark is dropped, and a NUL byte ends the text.\n"
    "Exit status: 0 on success, 1 when the text is not a valid report (the reason goes to\n"
    "standard error; with --all, when any report is not, after every report was read), 2 on\n"
    "bad usage, an unreadable file or a failed write.\n";

struct Options {
  bool all = false;
  bool raw = false;
  bool plain = false;
  bool json = false;
  bool help = false;
  std::string path = "-";  // standard input
};

// One line on standard error, prefixed with the program's name.
int Fail(int status, std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(kProgram.size()), kProgram.data(),
               static_cast<int>(message.size()), message.data());
  return status;
}

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  bool havePath = false, optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--all") {
      options.all = true;
    } else if (!optionsEnded && arg == "--raw") {
      options.raw = true;
    } else if (!optionsEnded && arg == "--plain") {
      options.plain = true;
    } else if (!optionsEnded && arg == "--json") {
      options.json = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      options.help = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + std::string(arg) + "' (try --help)";
      return false;
    } else if (havePath) {
      error = "more than one input file (try --help)";
      return false;
    } else if (arg.empty()) {
      error = "an empty FILE argument names no file (use - for standard input)";
      return false;
    } else {
      options.path = arg;
      havePath = true;
    }
  }
  return true;
}

// Releases a string's memory now rather than when it goes out of scope.
void Free(std::string& text) {
  std::string().swap(text);
}

// The report's text as the model wants it: Windows-1252 without a byte-order mark, CR LF line ends. The
// input ends before its first NUL already. Each step's input is freed before the next step, so that at
// most two copies are alive at once.
std::string ToReportText(std::string input, bool raw) {
  std::string ansi;
  if (raw) {
    input.erase(0, input.size() - qm::text::DropByteOrderMark(input).size());
    ansi = std::move(input);
  } else {
    ansi = qm::text::Utf8ToAnsi(input);
    Free(input);
  }
  // Room for the report's padding, so that the report does not copy the text once more to append it.
  std::string report = qm::text::LfToCrLf(ansi, qm::MCProvinceReport::kPadding);
  Free(ansi);
  return report;
}

int WriteFailed() {
  const std::string reason = errno != 0 ? std::strerror(errno) : "write error";
  return Fail(kExitUsage, "cannot write standard output: " + reason);
}

// Writes all of `bytes` to standard output; on failure, says why on standard error and gives the status.
int Write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
    return 0;
  return WriteFailed();
}

// The full report text in the output's code page: UTF-8, or the bytes as they are with --raw.
std::string SummaryText(const qm::MCProvinceReport& report, const Options& options) {
  std::string text = options.plain ? report.GetAnsiText() : report.GetText();
  if (options.raw) return text;
  return qm::text::ToPlatform(text);
}

std::string ErrorText(const qm::MCVeloriaError& e, const Options& options) {
  return options.raw ? e.GetErrorText() : qm::text::ToPlatform(e.GetErrorText());
}

int RunOne(std::string text, const Options& options) {
  std::string output;
  try {
    const qm::MCProvinceReport report(std::move(text));
    if (options.json) {
      output = qm::cli::ReportToJson(report).dump(2) + "\n";
    } else {
      output = SummaryText(report, options);
    }
  } catch (const qm::MCVeloriaError& e) {
    std::fprintf(stderr, "%s\n", ErrorText(e, options).c_str());
    return kExitParseError;
  }
  return Write(output);
}

// Each report's output as soon as it is parsed, so that a large input's output is never held whole.
int RunAll(const std::string& text, const Options& options) {
  int writeError = -1;  // the errno of the first failed write; every later report is still parsed
  const bool allParsed = qm::ForEachReport(text, [&](const qm::ReportOutcome& outcome) {
    std::string output;
    if (outcome.report != nullptr) {
      output = options.json ? qm::cli::ReportToJson(*outcome.report).dump() + "\n"
                            : SummaryText(*outcome.report, options) + "\n";
    } else if (options.json) {
      output = qm::cli::ErrorToJson(*outcome.error, outcome.line).dump() + "\n";
    } else {
      const std::string line =
          "line " + std::to_string(outcome.line) + ": " + ErrorText(*outcome.error, options);
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    errno = 0;
    if (writeError < 0 && std::fwrite(output.data(), 1, output.size(), stdout) != output.size()) {
      writeError = errno;
    }
  });
  errno = 0;
  if (writeError < 0 && std::fflush(stdout) != 0) writeError = errno;
  if (writeError >= 0) {
    errno = writeError;
    return WriteFailed();
  }
  return allParsed ? 0 : kExitParseError;
}

int Run(const Options& options) {
  std::string error;
  auto input = qm::cli::ReadInput(options.path, error);
  if (!input) return Fail(kExitUsage, error);
  std::string text = ToReportText(std::move(*input), options.raw);
  return options.all ? RunAll(text, options) : RunOne(std::move(text), options);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  try {
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) return Fail(kExitUsage, error);
    if (options.help) return Write(kHelp);
    return Run(options);
  } catch (const std::exception& e) {
    return Fail(kExitUsage, e.what());
  }
}
