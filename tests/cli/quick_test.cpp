// Drives the real quillmark-quick executable through its streams, arguments and exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

  fs::path File(const std::string& name, const std::string& bytes) {
    WriteFile(dir_ / name, bytes);
    return dir_ / name;
  }

  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return RunWith(args, File("stdin", input), dir_ / "stdout");
  }

  // The filter with its standard input and output on the given files (a device, say).
  Result RunWith(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
    const fs::path err = dir_ / "stderr";
    std::vector<std::string> argv{QM_QUICK_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(60);  // a filter that never ends fails its test instead of hanging the suite
      if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout) ||
          !std::freopen(err.c_str(), "wb", stderr)) {
        _exit(127);
      }
      execv(cargv[0], cargv.data());
      _exit(127);
    }
    Result result;
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
      result.status = WEXITSTATUS(wstatus);
    if (fs::is_regular_file(out)) result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
  }

  fs::path dir_;
};

const std::string kExample = qm::test::ReadSourceFile("examples/province-report.txt");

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
  const Result fromFile = Run({(fs::path(QM_SOURCE_DIR) / "examples" / "province-report.txt").string()});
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

TEST_F(QuickTest, BadUsageAndUnreadableFilesExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"-x"},     {"a.txt", "b.txt"}, {(dir_ / "missing.txt").string()},
      {""},        {"--", ""}, {dir_.string()},  // a directory opens but cannot be read
  };
  for (const auto& args : cases) {
    const Result r = Run(args, kExample);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("quillmark-quick: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line expected: " << r.err;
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

}  // namespace
