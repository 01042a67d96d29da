// quillmark-quick: reads a province report and writes its full report text, as the Quick command does.

#include <algorithm>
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

#include "cli/quick_io.h"
#include "cli/quick_json.h"
#include "report/many_reports.h"
#include "report/province_report.h"
#include "report/report_error.h"
#include "text/text_boundary.h"
#include "text/text_stream.h"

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
    "byte-order mark is dropped, and a NUL byte ends the text. The input is read as it arrives: a\n"
    "text that cannot be a report is refused at its first bytes, and the rest is left unread.\n"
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

int WriteFailed(int error) {
  return Fail(kExitUsage, std::string("cannot write standard output: ") + std::strerror(error));
}

// Writes all of `bytes` to standard output; on failure, says why on standard error and gives the status.
int Write(std::string_view bytes) {
  const int error = qm::cli::WriteOut(bytes);
  return error == 0 ? 0 : WriteFailed(error);
}

// Appends the full report text in the output's code page: UTF-8, or the bytes as they are with --raw.
void AppendSummary(std::string& output, const qm::MCProvinceReport& report, const Options& options) {
  const std::string_view text = options.plain ? report.AnsiTextView() : report.TextView();
  if (options.raw) {
    output.append(text);
  } else {
    qm::text::AppendAnsiAsUtf8(output, text);
  }
}

std::string ErrorText(const qm::MCVeloriaError& e, const Options& options) {
  return options.raw ? e.GetErrorText() : qm::text::ToPlatform(e.GetErrorText());
}

// The one report of the input. Its text is refused as soon as its start cannot open a report: the parse
// of what was read gives the same error as the whole text would, and the rest is left unread, as a
// filter that has its answer leaves it (a writer into a pipe then gets SIGPIPE or EPIPE and stops too).
int RunOne(qm::cli::QuickInput& input, const Options& options) {
  qm::text::PlatformTextStream boundary(!options.raw);
  std::string text;
  // A file's size, with room for the CRs of its line ends and the report's padding, so that the text
  // rarely grows through copies. A hint is only a hint: a larger text grows as a pipe's does, past a
  // reservation that a 32-bit address space can still grant. Reserved pages never filled cost nothing.
  constexpr std::size_t kMostReserved = std::size_t{256} << 20;
  const std::size_t hint = std::min(input.SizeHint(), kMostReserved);
  text.reserve(hint + hint / 16 + qm::MCProvinceReport::kPadding);
  qm::ReportOpening opening = qm::ReportOpening::kUndecided;
  std::size_t whiteSpace = 0;
  std::string error;
  for (std::string_view bytes; opening != qm::ReportOpening::kCannotOpen && !boundary.Ended();) {
    if (!input.Read(bytes, error)) return Fail(kExitUsage, error);
    if (bytes.empty()) break;
    boundary.Append(bytes, text);
    if (opening == qm::ReportOpening::kUndecided) opening = qm::ReadReportOpening(text, whiteSpace);
  }
  boundary.Finish(text);

  std::string output;
  try {
    const qm::MCProvinceReport report(std::move(text));
    if (options.json) {
      output = qm::cli::ReportToJson(report).dump(2) + "\n";
    } else {
      AppendSummary(output, report, options);
    }
  } catch (const qm::MCVeloriaError& e) {
    std::fprintf(stderr, "%s\n", ErrorText(e, options).c_str());
    return kExitParseError;
  }
  return Write(output);
}

// Every report of the input, each parsed as soon as the next one begins, so that what is held is the
// report being read. The output of the reports that a chunk of the input ended is written before the next
// chunk is waited for, so that a reader of the output sees each report as soon as the input has shown
// where it ends.
int RunAll(qm::cli::QuickInput& input, const Options& options) {
  std::string output;
  int writeError = 0;  // the errno of the first failed write; every later report is still parsed
  const auto flush = [&] {
    if (writeError == 0 && !output.empty()) writeError = qm::cli::WriteOut(output);
    output.clear();
  };
  qm::ReportStream reports([&](const qm::ReportOutcome& outcome) {
    if (outcome.report != nullptr) {
      if (options.json) {
        output += qm::cli::ReportToJson(*outcome.report).dump();
      } else {
        AppendSummary(output, *outcome.report, options);
      }
      output += '\n';
    } else if (options.json) {
      output += qm::cli::ErrorToJson(*outcome.error, outcome.line).dump() + "\n";
    } else {
      // The reports before it first, so that a terminal shows both streams in the input's order.
      flush();
      const std::string line =
          "line " + std::to_string(outcome.line) + ": " + ErrorText(*outcome.error, options);
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  });
  qm::text::PlatformTextStream boundary(!options.raw);
  std::string text, error;
  for (std::string_view bytes; !boundary.Ended();) {
    if (!input.Read(bytes, error)) return Fail(kExitUsage, error);
    if (bytes.empty()) break;
    text.clear();
    boundary.Append(bytes, text);
    reports.Append(text);
    flush();
  }
  text.clear();
  boundary.Finish(text);
  reports.Append(text);
  const bool allParsed = reports.Finish();
  flush();
  if (writeError != 0) return WriteFailed(writeError);
  return allParsed ? 0 : kExitParseError;
}

int Run(const Options& options) {
  qm::cli::QuickInput input;
  std::string error;
  if (!input.Open(options.path, error)) return Fail(kExitUsage, error);
  return options.all ? RunAll(input, options) : RunOne(input, options);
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
