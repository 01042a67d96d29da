/*
 * Runs the program as a child process and works it from outside, with a separate xdotool run for
 * each key press, click or window search. The constructor keeps the first window's id in window_,
 * and ClickAt later asks the X server where that window is. A click on a control goes from its
 * template rectangle through ControlPlace to an offset in the dialog, then to a point on the
 * screen. Keys and typed text name no window, so they reach whichever has the focus.
 */
#include "tests/qt/running_program.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "platform/qt/dialog_units.h"
#include "res/resource.h"
#include "res/templates.h"
#include "res/version.h"
#include "res/window_styles.h"
#include "tests/qt/gui_script.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// xdotool takes the name as a regular expression that may match any part of a title. "QMK" becomes
// "^QMK$", which a longer title containing QMK does not match.
QString Pattern(const QString& caption) {
  return "^" + QRegularExpression::escape(caption) + "$";
}

// A failed run and one that printed nothing both give an empty string, which the searches below
// read as "no such window".
QString Xdotool(const QStringList& arguments) {
  const ProcessResult result = RunProcess("xdotool", arguments);
  return result.exitCode == 0 ? QString::fromUtf8(result.output).trimmed() : QString();
}

const res::ControlTemplate& TemplateControl(int controlId) {
  for (const res::ControlTemplate& control : res::FindDialogTemplate(IDD_FORMATTER_DIALOG).controls) {
    if (control.id == controlId) return control;
  }
  throw std::logic_error("no such control");
}

}  // namespace

RunningProgram::RunningProgram(const QString& path, const QStringList& arguments,
                               const QString& firstWindow) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(path, arguments);
  if (!process_.waitForStarted(5000)) throw std::runtime_error("cannot start " + path.toStdString());
  // A search may print several ids, one to a line; the first is kept.
  window_ =
      Xdotool({"search", "--sync", "--onlyvisible", "--name", Pattern(firstWindow)}).section('\n', 0, 0);
  // A throw here skips the destructor below, but process_ is already built and QProcess's own
  // destructor kills the program.
  if (window_.isEmpty()) throw std::runtime_error("the program showed no " + firstWindow.toStdString());
  // The window takes the keyboard focus itself once it is shown.
  WaitFor([this] { return Xdotool({"getwindowfocus"}) == window_; }, 5000);
}

RunningProgram::~RunningProgram() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

void RunningProgram::Key(const QString& keys) {
  QTest::qWait(50);  // as a user, who does not press the next key inside the same millisecond
  Xdotool({"key", "--clearmodifiers", keys});
}

void RunningProgram::Type(const QString& text) {
  Xdotool({"type", "--delay", "20", text});
}

void RunningProgram::ClickAt(QPoint offsetInDialog, int button) {
  // Asked anew for each click, so a dialog that has moved is still hit: at X=100, Y=50, the offset
  // (30, 20) clicks (130, 70).
  const QString geometry = Xdotool({"getwindowgeometry", "--shell", window_});
  const QRegularExpressionMatch x = QRegularExpression("X=(\\d+)").match(geometry);
  const QRegularExpressionMatch y = QRegularExpression("Y=(\\d+)").match(geometry);
  const QPoint at = QPoint(x.captured(1).toInt(), y.captured(1).toInt()) + offsetInDialog;
  QTest::qWait(50);
  Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
           QString::number(button)});
}

QRect RunningProgram::ControlPlace(int controlId) {
  const res::ControlTemplate& control = TemplateControl(controlId);
  // The program and this test use the same fonts, so the template places each control alike for both.
  const qt::BaseUnits base = qt::BaseUnitsOf(QApplication::font());
  QRect place = qt::DialogRectToPixels(control.x, control.y, control.cx, control.cy, base);
  // A combo box's template height includes its dropped list, so the middle of the full rectangle
  // would lie below the closed field.
  if (control.windowClass == res::ControlClass::ComboBox) place.setHeight(qt::DialogUnitsToPixelsY(12, base));
  return place;
}

void RunningProgram::ClickControl(int controlId, int button) {
  const res::ControlTemplate& control = TemplateControl(controlId);
  const QRect place = ControlPlace(controlId);
  const bool checkBox =
      control.windowClass == res::ControlClass::Button && (control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
  // A check box is clicked near its left edge, since a short label may end before the middle of
  // its rectangle.
  ClickAt(checkBox ? QPoint(place.left() + 5, place.center().y()) : place.center(), button);
}

unsigned long RunningProgram::WindowId(const QString& caption) {
  return Xdotool({"search", "--onlyvisible", "--name", Pattern(caption)}).section('\n', 0, 0).toULong();
}

bool RunningProgram::WaitForWindow(const QString& caption) {
  return !Xdotool({"search", "--sync", "--onlyvisible", "--name", Pattern(caption)}).isEmpty();
}

bool RunningProgram::WaitUntilGone(const QString& caption) {
  return WaitFor([this, &caption] { return !IsShown(caption); });
}

bool RunningProgram::IsShown(const QString& caption) {
  return !Xdotool({"search", "--onlyvisible", "--name", Pattern(caption)}).isEmpty();
}

// A crash gives -1, which no normal exit status on Linux equals.
std::optional<int> RunningProgram::WaitForExit() {
  if (!WaitFor([this] { return process_.state() == QProcess::NotRunning; }, 10000)) return std::nullopt;
  if (process_.exitStatus() != QProcess::NormalExit) return -1;
  return process_.exitCode();
}

}  // namespace qm::test
