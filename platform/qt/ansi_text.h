#pragma once
// The program's Windows-1252 texts as Qt strings and back, through the text boundary. Every widget text
// of the Qt platform crosses here; the clipboard has its own conversion (line ends, byte-order mark).

#include <QString>
#include <string>
#include <string_view>

namespace qm::qt {

QString FromAnsi(std::string_view ansi);
std::string ToAnsi(const QString& text);  // a character outside Windows-1252 becomes '?'

}  // namespace qm::qt
