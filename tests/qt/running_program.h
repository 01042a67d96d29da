#pragma once
// The desktop program run as a separate process on this test's X server, and worked from outside with
// xdotool: real key presses and mouse clicks through the X server.

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "res/version.h"

namespace qm::test {

inline const QString kMainDialogCaption = QStringLiteral("Veloria Util - v " QM_VERSION);

class RunningProgram {
 public:
  // Starts the program and waits until its first window (by default the main dialog) is shown and has
  // the keyboard; throws when it never is.
  explicit RunningProgram(const QString& path, const QStringList& arguments = {},
                          const QString& firstWindow = kMainDialogCaption);
  ~RunningProgram();

  // xdotool key names, e.g. "Return", "alt+p", "shift+F10".
  void Key(const QString& keys);
  void Type(const QString& text);
  // A click at the middle of a control of the main dialog, placed as the platform places it.
  void ClickControl(int controlId, int button = 1);
  // Where a control of the main dialog is, in the dialog, placed as the platform places it.
  static QRect ControlPlace(int controlId);
  // The X window of a shown window with exactly this caption, or 0.
  unsigned long WindowId(const QString& caption = kMainDialogCaption);
  void ClickAt(QPoint offsetInDialog, int button = 1);

  bool WaitForWindow(const QString& caption);  // a shown window with exactly this caption
  bool WaitUntilGone(const QString& caption);  // and the main dialog has the keyboard again
  bool IsShown(const QString& caption);        // a shown window with exactly this caption, now
  // The exit status once the program has ended, or nothing when it still runs after 10 s.
  std::optional<int> WaitForExit();
  bool IsRunning() const { return process_.state() != QProcess::NotRunning; }

 private:
  QProcess process_;
  QString window_;
};

}  // namespace qm::test
