#pragma once
// The one clipboard watcher of a desktop session: a local socket named after the user and the display,
// which a second watcher finds, and which `--watch --quit` asks to end. Knows nothing of the clipboard.

#include <QLocalServer>
#include <QObject>
#include <functional>

namespace qm::qt {

class WatchInstance : public QObject {
 public:
  // Becomes the session's watcher, unless one already runs: false then.
  bool Claim();
  // Calls onQuit when another program asks this watcher to end.
  void OnQuitAsked(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
  // Gives the name up, so that a new watcher can start while this program still serves the clipboard.
  void Release();

  // Asks the session's watcher to end and waits until it said it will: false when none runs.
  static bool AskToQuit();

 private:
  QLocalServer server_;
  std::function<void()> onQuit_;
};

}  // namespace qm::qt
