#pragma once
// CCommandLineInfo: what a program makes of its command line, one argument at a time. The framework splits
// the arguments into flags and plain parameters; what a flag means is the program's own business. It reads
// no environment and keeps nothing itself.

#include <string>

#include "framework/platform.h"

namespace qm {

class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;

  // One argument, in order. A flag ("--name", "-name" or "/name") comes without its prefix and with bFlag
  // TRUE; any other argument comes as it stands. bLast is TRUE for the last argument. Ignores them all.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  // The argument ParseParam is given, as the user wrote it (for messages about it).
  const char* m_pszArgument = "";
};

// The program's usage, or (isError) what is wrong with its command line, shown as the platform shows
// such messages: on standard output or standard error, or in a message box where there are none.
void AfxShowCommandLineMessage(const std::string& text, bool isError);
// How the platform's users write a flag in the messages about it: "--", or "/" on Windows.
std::string AfxGetFlagPrefix();

}  // namespace qm
