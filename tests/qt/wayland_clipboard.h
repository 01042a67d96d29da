#pragma once
// The clipboard of a test's private Wayland compositor, reached as another program reaches it: wl-copy
// and wl-paste, run with that compositor's client environment.

#include <QByteArray>
#include <QProcessEnvironment>

namespace qm::test {

// wl-copy serves the text in the background. With waitUntilThere, returns once the clipboard holds it;
// without, at once, so that a watcher may already have replaced it.
void WaylandCopy(const QProcessEnvironment& client, const QByteArray& utf8, bool waitUntilThere = true);
QByteArray WaylandPaste(const QProcessEnvironment& client);  // empty when it holds no text

}  // namespace qm::test
