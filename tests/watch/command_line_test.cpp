// The watcher's command line as every platform reads it: which arguments ask to watch, --quit, and the
// message for the first argument that means nothing with the watch flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watch/command_line.h"

namespace qm::test {
namespace {

struct CommandLineCase {
  std::vector<const char*> arguments;  // after the program's name
  bool watches;
  bool quit;
  std::string error;  // with "/" as the platform's flag prefix
};

TEST(WatchCommandLine, EachSpellingOfTheFlagsAndTheFirstWrongArgument) {
  const std::vector<CommandLineCase> cases = {
      {{}, false, false, ""},
      {{"--watch"}, true, false, ""},
      {{"-watch"}, true, false, ""},
      {{"/watch"}, true, false, ""},
      {{"--watch", "--watch"}, true, false, ""},
      {{"/watch", "/quit"}, true, true, ""},
      {{"-quit", "--watch"}, true, true, ""},
      {{"--quick"}, false, false, "unknown option '--quick' with /watch (/help lists the options)"},
      {{"watch"}, false, false, "unexpected argument 'watch' with /watch (/help lists the options)"},
      {{"--watch", "-", "--nope"},
       true,
       false,
       "unexpected argument '-' with /watch (/help lists the options)"},
      {{"--watch", "--", "x"}, true, false, "unexpected argument '--' with /watch (/help lists the options)"},
      {{"--watch", "--Quit"}, true, false, "unknown option '--Quit' with /watch (/help lists the options)"},
  };
  for (const CommandLineCase& c : cases) {
    std::vector<const char*> argv = {"quillmark"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string line;
    for (const char* argument : c.arguments) line += std::string(argument) + " ";
    SCOPED_TRACE(line);
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(watch::AsksToWatch(argc, argv.data()), c.watches);
    const watch::WatchCommandLine parsed = watch::ParseWatchCommandLine(argc, argv.data(), "/");
    EXPECT_EQ(parsed.quit, c.quit);
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace qm::test
