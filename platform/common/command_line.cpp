/*
 * Prints one newline-terminated message, passing the text as a format argument so that percent
 * signs in it stay literal.
 */
#include "platform/common/command_line.h"

#include <cstdio>

namespace qm {

void PrintCommandLineMessage(const std::string& programName, const std::string& text, bool isError) {
  if (isError)
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), text.c_str());
  else
    std::fprintf(stdout, "%s\n", text.c_str());
}

}  // namespace qm
