#pragma once
// The watcher's command line, the same on every platform: the watch flag, and with it only the quit flag.
// A flag is written "--name", "-name" or "/name". Says nothing itself and knows no platform: each platform
// shows the error its own way and writes flags in its messages with its own prefix.

#include <string>

namespace qm::watch {

// True when an argument is the watch flag: the program is the watcher (or ends it) instead of its dialog.
bool AsksToWatch(int argc, const char* const* argv);

struct WatchCommandLine {
  bool quit = false;  // end the watcher that runs, instead of becoming it
  // What is wrong with the first argument that means nothing with the watch flag; empty when none is.
  std::string error;
};

// Reads every argument after the program's name; flagPrefix ("--" or "/") writes the flags in the error.
WatchCommandLine ParseWatchCommandLine(int argc, const char* const* argv, const std::string& flagPrefix);

}  // namespace qm::watch
