/*
 * Forwards messages and the flag prefix to the platform layer; giving arguments a meaning is left
 * to ParseParam's overrides.
 */
#include "framework/command_line_info.h"

namespace qm {

void CCommandLineInfo::ParseParam(const char*, BOOL, BOOL) {}

void AfxShowCommandLineMessage(const std::string& text, bool isError) {
  platform::ShowCommandLineMessage(text, isError);
}

std::string AfxGetFlagPrefix() {
  return platform::CommandLineFlagPrefix();
}

}  // namespace qm
