// Drives the real quillmark-quick executable through its streams, arguments and exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/report_texts.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using qm::test::Replace;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own directory for the child's streams, so tests can run in parallel.
class QuickTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-quick-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A filter that has its answer before its input ends closes its end of the pipe; the test's writes
  // then fail with EPIPE instead of ending the test.
  static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }

  fs::path File(const std::string& name, const std::string& bytes) {
    WriteFile(dir_ / name, bytes);
    return dir_ / name;
  }

  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return RunWith(args, File("stdin", input), dir_ / "stdout");
  }

  // The filter with its standard input and output on the given files (a device, say).
  Result RunWith(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
    const int fd = open(in.c_str(), O_RDONLY | O_CLOEXEC);
    const Result result = Wait(Start(args, fd, out));
    if (fd >= 0) close(fd);
    return result;
  }

  // The filter in the folder `cwd`, with its standard input on `in`, a file descriptor it shares with the
  // test, so that the test can see how far it read. Started, not waited for.
  pid_t Start(const std::vector<std::string>& args, int in, const fs::path& out, const fs::path& cwd = {}) {
    std::vector<std::string> argv{QM_QUICK_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    out_ = out;
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(60);  // a filter that never ends fails its test instead of hanging the suite
      signal(SIGPIPE, SIG_DFL);
      if (in < 0 || dup2(in, 0) < 0 || !std::freopen(out.c_str(), "wb", stdout) ||
          !std::freopen((dir_ / "stderr").c_str(), "wb", stderr) ||
          (!cwd.empty() && chdir(cwd.c_str()) != 0)) {
        _exit(127);
      }
      execv(cargv[0], cargv.data());
      _exit(127);
    }
    return pid;
  }

  Result Wait(pid_t pid) {
    Result result;
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
      result.status = WEXITSTATUS(wstatus);
    if (fs::is_regular_file(out_)) result.out = ReadFile(out_);
    result.err = ReadFile(dir_ / "stderr");
    return result;
  }

  // The filter with its standard input on a pipe, written in `pieces` with a pause between them, so that
  // each piece is a read of its own; the pipe is closed after the last piece unless `keepOpen`.
  Result RunPiped(const std::vector<std::string>& args, const std::vector<std::string>& pieces,
                  bool keepOpen = false) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = Start(args, fds[0], dir_ / "stdout");
    close(fds[0]);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) usleep(50000);
      // A filter that refuses its input early closes the pipe: the rest of the piece is not wanted.
      for (std::string_view rest = pieces[i]; !rest.empty();) {
        const ssize_t wrote = write(fds[1], rest.data(), rest.size());
        if (wrote <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(wrote));
      }
    }
    if (!keepOpen) close(fds[1]);
    Result result = Wait(pid);
    if (keepOpen) close(fds[1]);
    return result;
  }

  fs::path dir_, out_;
};

const std::string kExample = qm::test::ReadSourceFile("examples/province-report.txt");

std::string ExamplePath() {
  return (fs::path(QM_SOURCE_DIR) / "examples" / "province-report.txt").string();
}

// The example with `bytes` of words between its leader and its figures: no digit or comma in them, so the
// report reads the same fourteen figures and gives the same summary.
std::string PaddedExample(std::size_t bytes) {
  const std::size_t at = kExample.find("Land");
  std::string padding;
  while (padding.size() < bytes) padding += "the granaries are full and the walls are manned\n";
  return kExample.substr(0, at) + padding + kExample.substr(at);
}

// A small report; `province` and `leader` let a test put characters outside ASCII into it.
std::string Report(const std::string& province, const std::string& leader, const std::string& eol = "\n") {
  return "The Province of " + province + " (1:2) as of day 5." + eol + "Race\tOrc" + eol + "Leader\t" +
         leader + eol + "Land\t800" + eol + "Peasants 1" + eol + "Employment 2%" + eol + "Money 3" + eol +
         "Food 4" + eol + "Runes 5" + eol + "Networth 6" + eol + "Soldiers 7" + eol + "Warriors 8" + eol +
         "Hammerthrowers 9" + eol + "Ogres 10" + eol + "Thieves 11" + eol + "Wizards 12" + eol + "Boats 13" +
         eol;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(QuickTest, SummaryIsTheSameFromFileStdinAndDash) {
  const Result fromFile = Run({ExamplePath()});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "");
  const std::vector<std::string> lines = Lines(fromFile.out);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "March 3, YR2");
  EXPECT_EQ(lines[1], "Province : Ashenvale (4:12)");
  EXPECT_EQ(lines[2], "Leader : Lord Aldric the Bold");
  EXPECT_EQ(lines[3], "Race : Human");
  EXPECT_EQ(lines[12], "Swordsmen : 2,000");
  EXPECT_EQ(lines[17], "Boats 12");
  EXPECT_EQ(lines[18], "");
  EXPECT_EQ(fromFile.out.back(), '\n');
  EXPECT_EQ(fromFile.out.find('\r'), std::string::npos);

  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const Result fromStdin = Run(args, kExample);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, fromFile.out);
  }
}

TEST_F(QuickTest, LineEndsAByteOrderMarkAndWhatFollowsANulDoNotChangeTheSummary) {
  const std::string bom = "\xEF\xBB\xBF";
  const Result lf = Run({}, Report("Ash", "Grim"));
  ASSERT_EQ(lf.status, 0) << lf.err;
  for (const std::string& input : {Report("Ash", "Grim", "\r\n"), Report("Ash", "Grim") + "\0Boats 99\n"s,
                                   bom + Report("Ash", "Grim"), bom + Report("Ash", "Grim", "\r\n")}) {
    const Result other = Run({}, input);
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out, lf.out);
    const Result fromFile = Run({File("report.txt", input).string()});
    EXPECT_EQ(fromFile.out, lf.out);
  }
  // --raw drops the mark's three bytes too, where they would otherwise be three Windows-1252 letters.
  const Result raw = Run({"--raw"}, bom + Report("Ash", "Grim", "\r\n"));
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out, lf.out);

  // Only one mark is dropped, and only at the very start.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--raw"}}) {
    for (const std::string& input : {bom + bom + Report("Ash", "Grim"), " " + bom + Report("Ash", "Grim")}) {
      const Result r = Run(args, input);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "ERROR : Not a valid string!\n");
    }
  }
}

TEST_F(QuickTest, ReadingStopsAtTheFirstNul) {
  // An endless input of NULs is an empty text, from standard input and as a file.
  for (const Result& r : {RunWith({}, "/dev/zero", dir_ / "stdout"), Run({"/dev/zero"})}) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ERROR : Not a valid string!\n");
  }
  // A report followed by a NUL and a sparse 2 GiB of nothing: the report is all that is read.
  const fs::path sparse = File("sparse.txt", Report("Ash", "Grim") + "\0"s);
  fs::resize_file(sparse, std::uintmax_t{2} << 30);
  const Result r = Run({sparse.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Run({}, Report("Ash", "Grim")).out);
}

TEST_F(QuickTest, AFailedWriteNamesItsReason) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--plain"},
                           std::vector<std::string>{"--json"}, std::vector<std::string>{"--help"},
                           std::vector<std::string>{"--all"}, std::vector<std::string>{"--all", "--json"}}) {
    const Result r = RunWith(args, File("stdin", kExample), "/dev/full");
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_EQ(r.err, "quillmark-quick: cannot write standard output: No space left on device\n");
  }
  // Many reports over many chunks of the input, the reports after the failed write still read, a failing
  // one among them: the reason is still the first write's.
  std::string many;
  for (int i = 0; i < 1000; ++i) many += kExample;
  many += Replace(kExample, "Race", "Rice");
  for (const auto& args : {std::vector<std::string>{"--all"}, std::vector<std::string>{"--all", "--json"}}) {
    const Result r = RunWith(args, File("stdin", many), "/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(r.err.rfind("quillmark-quick: ")),
              "quillmark-quick: cannot write standard output: No space left on device\n");
  }
}

TEST_F(QuickTest, ParseFailureGivesTheMessageOnStderrOnly) {
  const struct {
    std::string input, message;
  } cases[] = {
      {"", "ERROR : Not a valid string!"},
      {"the province of Ash (1:2) as of day 5.\n", "ERROR : Not a valid string!"},
      {"The Province of Ash (1:2) as of day 5.\n", "ERROR : Couldn't find Race in string!"},
      {"The Province of Ash (1:2) as of day 5.\nRace\tGnome\nLeader X Land 5\n",
       "ERROR : Race name is not valid!"},
      {"The Province of Ash (1:2) as of day 5.\0\nRace\tOrc\n"s, "ERROR : Couldn't find Race in string!"},
  };
  for (const auto& c : cases) {
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--json"},
                             std::vector<std::string>{"--raw"}}) {
      const Result r = Run(args, c.input);
      EXPECT_EQ(r.status, 1) << c.input;
      EXPECT_EQ(r.err, c.message + "\n");
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST_F(QuickTest, BadUsageAndUnreadableFilesExitWithTwoAndSayWhy) {
  const std::string example = ExamplePath(), missing = (dir_ / "missing.txt").string();
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (try --help)"},
      {{"-x"}, "unknown option '-x' (try --help)"},
      {{example, example}, "more than one input file (try --help)"},  // both readable: still no summary
      {{"-", example}, "more than one input file (try --help)"},
      {{missing}, "cannot open '" + missing + "': No such file or directory"},
      {{""}, "an empty FILE argument names no file (use - for standard input)"},
      {{"--", ""}, "an empty FILE argument names no file (use - for standard input)"},
      {{dir_.string()}, "cannot read '" + dir_.string() + "': Is a directory"},
      {{"--all", dir_.string()}, "cannot read '" + dir_.string() + "': Is a directory"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args, kExample);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillmark-quick: " + c.message + "\n");
  }
}

TEST_F(QuickTest, DoubleDashEndsTheOptions) {
  // Standard input holds the example; the file named "--raw" in the working folder holds another report.
  File("--raw", Report("Ash", "Grim"));
  const Result ash = Run({}, Report("Ash", "Grim"));
  for (const auto& args :
       {std::vector<std::string>{"--", "--raw"}, std::vector<std::string>{"--all", "--", "--raw"}}) {
    const int in = open(File("stdin", kExample).c_str(), O_RDONLY | O_CLOEXEC);
    const Result r = Wait(Start(args, in, dir_ / "stdout", dir_));
    close(in);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, args.size() == 2 ? ash.out : ash.out + "\n");
  }
}

TEST_F(QuickTest, HelpDescribesTheFilter) {
  const Result r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Usage: quillmark-quick [--all] [--raw] [--plain] [--json] [FILE]\n", 0), 0u);
  for (const char* word :
       {"--all", "--raw", "--plain", "--json", "standard input", "byte-order mark", "NUL", "Exit status"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

TEST_F(QuickTest, TextOutsideAsciiCrossesTheBoundary) {
  // é is 233 in Windows-1252 and 130 in code page 437; 130 read back as Windows-1252 is U+201A.
  const Result utf8 = Run({}, Report("Z\xC3\xA9phyr", "Bj\xC3\xB8rn \xCE\xA9 \xFF"));
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(Lines(utf8.out)[1], "Province : Z\xE2\x80\x9Aphyr (1:2)");
  EXPECT_EQ(Lines(utf8.out)[2], "Leader : Bjorn ? ?");  // ø has a look-alike; Ω and a broken byte do not

  const Result raw = Run({"--raw"}, Report("Z\xE9phyr", "Grim", "\r\n"));
  ASSERT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(Lines(raw.out)[1], "Province : Z\x82phyr (1:2)");

  // --raw takes the bytes as they are: the two bytes of UTF-8 é are two Windows-1252 letters.
  const Result rawUtf8 = Run({"--raw"}, Report("Z\xC3\xA9phyr", "Grim"));
  ASSERT_EQ(rawUtf8.status, 0) << rawUtf8.err;
  EXPECT_EQ(Lines(rawUtf8.out)[1], "Province : ZAcphyr (1:2)");
}

TEST_F(QuickTest, PlainWritesEveryCharacterAsTheReportHadIt) {
  // "Café" and "Bjørn Ω": the code page 437 step makes é byte 130 and ø an o; --plain keeps both.
  const std::string report = Report("Caf\xC3\xA9", "Bj\xC3\xB8rn \xCE\xA9");
  const Result oem = Run({}, report), plain = Run({"--plain"}, report);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  const std::vector<std::string> oemLines = Lines(oem.out), plainLines = Lines(plain.out);
  ASSERT_EQ(plainLines.size(), 26u);
  EXPECT_EQ(plain.out.back(), '\n');
  EXPECT_EQ(plainLines[1], "Province : Caf\xC3\xA9 (1:2)");
  EXPECT_EQ(plainLines[2], "Leader : Bj\xC3\xB8rn ?");  // outside Windows-1252 it was '?' from the start
  for (std::size_t i = 0; i < plainLines.size(); ++i) {
    if (i != 1 && i != 2) {
      EXPECT_EQ(plainLines[i], oemLines[i]) << "line " << i;
    }
  }

  // With --raw: Windows-1252 in, the same bytes out.
  const Result raw = Run({"--raw", "--plain"}, Report("Caf\xE9", "Bj\xF8rn", "\r\n"));
  ASSERT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(Lines(raw.out)[1], "Province : Caf\xE9 (1:2)");
  EXPECT_EQ(Lines(raw.out)[2], "Leader : Bj\xF8rn");

  // An ASCII report reads the same either way.
  EXPECT_EQ(Run({"--plain"}, kExample).out, Run({}, kExample).out);
}

TEST_F(QuickTest, JsonHoldsEveryFieldBeforeTheOemStep) {
  const Result text = Run({}, Report("Z\xC3\xA9phyr", "Grim"));
  for (const auto& [args, input] :
       {std::pair{std::vector<std::string>{"--json"}, Report("Z\xC3\xA9phyr", "Grim")},
        std::pair{std::vector<std::string>{"--raw", "--json"}, Report("Z\xE9phyr", "Grim")}}) {
    const Result r = Run(args, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json.at("province"), "Z\xC3\xA9phyr (1:2)");
    EXPECT_EQ(json.at("date"), "day 5");
    EXPECT_EQ(json.at("leader"), "Grim");
    EXPECT_EQ(json.at("race"), "Orc");
    EXPECT_EQ(json.at("units"),
              nlohmann::json::parse(R"({"offence":"Warriors","defence":"Hammerthrowers","elite":"Ogres"})"));
    const std::pair<const char*, const char*> figures[] = {
        {"land", "800"},      {"peasants", "1"}, {"employed", "2"}, {"money", "3"},    {"food", "4"},
        {"runes", "5"},       {"networth", "6"}, {"soldiers", "7"}, {"offUnits", "8"}, {"defUnits", "9"},
        {"eliteUnits", "10"}, {"thieves", "11"}, {"wizards", "12"}, {"boats", "13"},
    };
    for (const auto& [key, value] : figures) EXPECT_EQ(json.at(key), value) << key;
    // The statistics are those the text form shows on its last seven lines.
    const std::vector<std::string> lines = Lines(text.out);
    const auto& stats = json.at("statistics");
    EXPECT_EQ(stats.size(), 7u);
    EXPECT_EQ("Total Defence Points : " + stats.at("defencePoints").get<std::string>() + " Points",
              lines[19]);
    EXPECT_EQ("Defence To Acre Ratio : " + stats.at("defencePerAcre").get<std::string>(), lines[20]);
    EXPECT_EQ("Total Offence Points : " + stats.at("offencePoints").get<std::string>() + " Points",
              lines[21]);
    EXPECT_EQ("Thieves To Acre Ratio : " + stats.at("thievesPerAcre").get<std::string>(), lines[22]);
    EXPECT_EQ("NetWorth To Acre Ratio : " + stats.at("networthPerAcre").get<std::string>(), lines[23]);
    EXPECT_EQ("Wizard To Acre Ratio : " + stats.at("wizardsPerAcre").get<std::string>(), lines[24]);
    EXPECT_EQ("Military Cost : " + stats.at("militaryCost").get<std::string>(), lines[25]);
  }
}

TEST_F(QuickTest, AllWritesEveryReportInOrder) {
  // A greeting, two good reports, a bad one between them, and the last one without a line end.
  const std::string ash = Report("Ash", "Grim"), elm = Report("Elm", "Sly");
  std::string last = Report("Z\xC3\xA9phyr", "Grim");
  last.pop_back();
  const std::string bad = Replace(Report("Fen", "Grim"), "Race\tOrc", "Race\tGnome");
  const std::string input = "Today's reports:\n\n" + ash + bad + elm + last;
  const std::size_t n = Lines(ash).size();
  const std::size_t badLine = 3 + n;

  for (const auto& mode : {std::vector<std::string>{}, std::vector<std::string>{"--plain"}}) {
    std::vector<std::string> args = mode;
    args.push_back("--all");
    const Result all = Run(args);
    ASSERT_EQ(all.status, 1) << all.err;
    EXPECT_EQ(all.out, "");  // an empty input is no report
    const Result r = Run(args, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, Run(mode, ash).out + "\n" + Run(mode, elm).out + "\n" + Run(mode, last).out + "\n");
    EXPECT_EQ(r.err, "line " + std::to_string(badLine) + ": ERROR : Race name is not valid!\n");
  }

  const Result json = Run({"--all", "--json"}, input);
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, "");
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), 4u) << json.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(Run({"--json"}, ash).out));
  EXPECT_EQ(lines[1], R"({"error":{"code":4,"message":"ERROR : Race name is not valid!"},"at":)" +
                          std::to_string(badLine) + "}");
  EXPECT_EQ(nlohmann::json::parse(lines[2]), nlohmann::json::parse(Run({"--json"}, elm).out));
  EXPECT_EQ(nlohmann::json::parse(lines[3]).at("province"), "Z\xC3\xA9phyr (1:2)");

  // Every report parsed: status 0. With --raw the bytes go through as they are, as without --all.
  const Result good = Run({"--all", "--raw"}, ash + elm);
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, Run({"--raw"}, ash).out + "\n" + Run({"--raw"}, elm).out + "\n");
}

TEST_F(QuickTest, AReportLongerThanAChunkReadsTheSameFromAPipe) {
  // 200 KiB: more than a pipe holds, so that it arrives in several reads, one of them short while more is
  // still to come.
  const std::string padded = PaddedExample(200 * 1024);
  const std::vector<std::string> pieces = {padded.substr(0, 100000), padded.substr(100000)};
  const Result example = Run({}, kExample);
  ASSERT_EQ(example.status, 0) << example.err;
  for (const Result& r :
       {RunPiped({}, pieces), RunPiped({"-"}, {padded}), Run({File("padded.txt", padded)})}) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, example.out);
  }
  const Result all = RunPiped({"--all"}, {padded + kExample + padded});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, example.out + "\n" + example.out + "\n" + example.out + "\n");
}

TEST_F(QuickTest, ATextThatCannotBeAReportIsRefusedAtItsFirstBytes) {
  // From a pipe that its writer keeps open: the answer does not wait for the end of the input.
  const Result open = RunPiped({}, {"Dear diary,\n"}, true);
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err, "ERROR : Not a valid string!\n");
  EXPECT_EQ(open.out, "");

  // 4 MiB of junk as standard input, a file shared with the test: the filter read at most a chunk of it.
  const int junk = ::open(File("junk.txt", std::string(4 << 20, 'j')).c_str(), O_RDONLY | O_CLOEXEC);
  const Result r = Wait(Start({}, junk, dir_ / "stdout"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR : Not a valid string!\n");
  EXPECT_LE(lseek(junk, 0, SEEK_CUR), 65536);
  close(junk);

  // White space, a byte-order mark or the opening words cut by the end of a read decide nothing yet.
  const std::string ash = Report("Ash", "Grim");
  const Result whole = Run({}, ash);
  for (const auto& pieces : {std::vector<std::string>{" \n\t", "The Prov", ash.substr(8)},
                             std::vector<std::string>{"\xEF\xBB", "\xBF" + ash}}) {
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--raw"}}) {
      const Result split = RunPiped(args, pieces);
      EXPECT_EQ(split.status, 0) << split.err;
      EXPECT_EQ(split.out, whole.out);
    }
  }
}

TEST_F(QuickTest, AllWritesEachReportOnceTheNextOneBegins) {
  const std::string ash = Report("Ash", "Grim"), elm = Report("Elm", "Sly");
  const std::string ashOut = Run({}, ash).out + "\n", elmOut = Run({}, elm).out + "\n";
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  const fs::path out = dir_ / "streamed";
  const pid_t pid = Start({"--all"}, fds[0], out);
  close(fds[0]);
  // Ash, and the line that opens Elm: Ash has ended, while the input has not.
  const std::string first = ash + elm.substr(0, elm.find('\n') + 1);
  ASSERT_EQ(write(fds[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  std::string seen;
  for (int i = 0; i < 200 && seen.size() < ashOut.size(); ++i) {
    usleep(50000);
    seen = ReadFile(out);
  }
  EXPECT_EQ(seen, ashOut);
  const std::string rest = elm.substr(elm.find('\n') + 1);
  ASSERT_EQ(write(fds[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  close(fds[1]);
  const Result r = Wait(pid);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ashOut + elmOut);
}

TEST_F(QuickTest, JsonKeysStandInTheirOrder) {
  const std::vector<std::string> keys = {"date",       "province", "leader",   "race",     "units",
                                         "land",       "peasants", "employed", "money",    "food",
                                         "runes",      "networth", "soldiers", "offUnits", "defUnits",
                                         "eliteUnits", "thieves",  "wizards",  "boats",    "statistics"};
  const std::vector<std::string> units = {"offence", "defence", "elite"};
  const std::vector<std::string> statistics = {"defencePoints",  "defencePerAcre",  "offencePoints",
                                               "thievesPerAcre", "networthPerAcre", "wizardsPerAcre",
                                               "militaryCost"};
  const auto keysOf = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
  };
  for (const auto& args : {std::vector<std::string>{"--json"}, std::vector<std::string>{"--all", "--json"}}) {
    const Result r = Run(args, kExample);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(keysOf(json), keys);
    EXPECT_EQ(keysOf(json.at("units")), units);
    EXPECT_EQ(keysOf(json.at("statistics")), statistics);
  }
}

}  // namespace
