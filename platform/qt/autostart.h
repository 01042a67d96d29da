#pragma once
// The watcher's entry in the desktop's autostart folder (XDG: $XDG_CONFIG_HOME/autostart, by default
// ~/.config/autostart), which starts `quillmark --watch` when the user logs in. Not the program's settings.

#include <QString>

namespace qm::qt {

bool StartsWithTheDesktop();
// Writes or removes the entry; false (and the reason) when the folder or file could not be written.
bool SetStartWithTheDesktop(bool start, QString& error);

}  // namespace qm::qt
