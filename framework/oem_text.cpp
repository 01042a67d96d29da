/*
 * Hands the text to the platform's code page conversion and returns its result unchanged.
 */
#include "framework/oem_text.h"

#include "framework/platform.h"

namespace qm {

std::string ToOemCodePage(const std::string& strAnsi) {
  return platform::AnsiToOem(strAnsi);
}

}  // namespace qm
