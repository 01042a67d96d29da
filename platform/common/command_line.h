#pragma once
// The command line's messages on standard streams, for the platforms that have them (headless, Qt): the
// usage on standard output, an error on standard error after the program's name. Shows no window.

#include <string>

namespace qm {

void PrintCommandLineMessage(const std::string& programName, const std::string& text, bool isError);

// How these platforms' users write a flag.
inline constexpr const char* kStreamFlagPrefix = "--";

}  // namespace qm
