/*
 * Both functions skip argv[0] and strip prefixes through FlagName, so the same spellings count
 * when choosing to watch and when reading the watcher's options.
 */
#include "watch/command_line.h"

#include <string_view>

namespace qm::watch {
namespace {

// The flag without its prefix, or nothing when the argument is no flag (a lone "-" or "/" included).
std::string_view FlagName(std::string_view argument) {
  // Tested before the single dash, which would turn "--quit" into "-quit"; a bare "--" gives an
  // empty name.
  if (argument.starts_with("--")) return argument.substr(2);
  if (argument.size() > 1 && (argument[0] == '-' || argument[0] == '/')) return argument.substr(1);
  return {};
}

}  // namespace

bool AsksToWatch(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (FlagName(argv[i]) == "watch") return true;
  }
  return false;
}

WatchCommandLine ParseWatchCommandLine(int argc, const char* const* argv, const std::string& flagPrefix) {
  WatchCommandLine commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = FlagName(argv[i]);
    if (flag == "quit") {
      commandLine.quit = true;
    } else if (flag != "watch" && commandLine.error.empty()) {
      // The first error stays, yet the loop runs on: "--watch foo --quit" reports 'foo' as
      // unexpected and still sets quit.
      commandLine.error = std::string(flag.empty() ? "unexpected argument '" : "unknown option '") + argv[i] +
                          "' with " + flagPrefix + "watch (" + flagPrefix + "help lists the options)";
    }
  }
  return commandLine;
}

}  // namespace qm::watch
