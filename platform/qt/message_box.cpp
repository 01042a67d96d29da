#include "platform/qt/message_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

#include "framework/win_constants.h"
#include "platform/common/accessible_names.h"
#include "platform/common/message_text.h"
#include "platform/qt/accessible_text.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/focus_style.h"

namespace qm::qt {
namespace {

// A frameless text view with room around its text for the focus ring, which it draws while it has the
// keyboard focus.
class RingedTextView : public QPlainTextEdit {
 public:
  static constexpr int kRoom = kFocusRingWidth + 1;  // the ring and a pixel between it and the text

  explicit RingedTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(kRoom, kRoom, kRoom, kRoom);
  }
};

// The text as read-only text on the box's own background, as a label would stand, but with a caret that
// the arrows move and Shift with them selects.
QPlainTextEdit* TextView(const QString& text, const QString& caption, QWidget* box) {
  auto* view = new RingedTextView(box);
  view->setObjectName(QStringLiteral("messageText"));
  view->setAccessibleName(caption);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette palette = view->palette();
  palette.setBrush(QPalette::Base, palette.window());
  view->setPalette(palette);
  view->document()->setDocumentMargin(0);
  view->setPlainText(text);
  // Sized to its text, as far as the screen has room; a longer or wider text scrolls. Laying each line out
  // here gives its width and height, and the view paints those same layouts.
  QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
  qreal height = 0;
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
    height += layout->blockBoundingRect(block).height();
  const QScreen* screen = box->screen();
  const QSize room = screen != nullptr ? screen->availableSize() * 3 / 4 : QSize(1024, 768);
  // The view needs a pixel beyond its last line, and room for the caret beyond the widest.
  const int ring = 2 * RingedTextView::kRoom;
  const QSize wanted(
      static_cast<int>(std::ceil(layout->documentSize().width())) + view->cursorWidth() + 1 + ring,
      static_cast<int>(std::ceil(height)) + 1 + ring);
  // The view works its scroll bars out before it is shown, by lines alone, so a text that fits has none.
  if (wanted.height() <= room.height()) view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (wanted.width() <= room.width()) view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setFixedSize(wanted.boundedTo(room));
  return view;
}

}  // namespace

void ReturnActivation(QWidget* previous) {
  if (previous != nullptr && previous->isVisible()) previous->activateWindow();
}

MessageBoxWindow::MessageBoxWindow(QWidget* owner, const QString& text, const QString& caption, UINT type)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  UseOurAccessibleControls();
  setObjectName(QStringLiteral("messageBox"));
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  errorIcon_ = (type & MB_ICONMASK) == MB_ICONERROR;
  if (errorIcon_) {
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
  }
  text_ = TextView(text, caption, this);
  layout->addWidget(text_, 0, 1);
  layout->setRowMinimumHeight(1, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));
  // Buttons of our own text, as a Windows message box has them: a standard button would look up an icon
  // in the icon theme first, which costs a box shown at start-up more than the rest of its showing.
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  if ((type & MB_TYPEMASK) == MB_OKCANCEL) {
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // A box ended without a choice (its program quitting, say) writes nothing: it answers Cancel.
    answer_ = IDCANCEL;
  }
  ok_->setDefault(true);
  // What a screen reader says of the alert as it opens, its text being read-only text and not a label.
  setAccessibleDescription(FromAnsi(MessageBoxAnnouncement(ToAnsi(text), cancel_ != nullptr)));
  layout->addWidget(buttons, 2, 0, 1, 2);
  connect(ok_, &QPushButton::clicked, this, [this] {
    answer_ = IDOK;
    done(Accepted);
  });
  if (cancel_ != nullptr) {
    connect(cancel_, &QPushButton::clicked, this, [this] {
      answer_ = IDCANCEL;
      done(Rejected);
    });
  }
  // The focus starts on OK, as in a Windows box; the text is the next stop before it.
  setTabOrder(text_, ok_);
  ok_->setFocus(Qt::ActiveWindowFocusReason);
}

QString MessageBoxWindow::Text() const {
  return text_->toPlainText();
}

QList<QAbstractButton*> MessageBoxWindow::Buttons() const {
  QList<QAbstractButton*> shown = findChild<QDialogButtonBox*>()->buttons();
  std::sort(shown.begin(), shown.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  return shown;
}

void MessageBoxWindow::reject() {
  answer_ = cancel_ != nullptr ? IDCANCEL : IDOK;
  done(Rejected);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
  // The text view copies its selection itself; this is Ctrl+C on a button.
  if (event == QKeySequence::Copy) {
    const QString rule = QStringLiteral("---------------------------\n");
    QString whole = rule + windowTitle() + "\n" + rule + Text() + "\n" + rule;
    for (QAbstractButton* button : Buttons()) whole += button->text() + "   ";
    QGuiApplication::clipboard()->setText(whole + "\n" + rule);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type) {
  // Qt lays out the whole text, so it is shortened before it reaches Qt.
  MessageBoxWindow box(owner, FromAnsi(MessageBoxText(text)), FromAnsi(caption), type);
  const QPointer<QWidget> previous = QApplication::activeWindow();
  box.show();
  // The focus mark shows from the start, as the dialog's does; showing a window hides it, so it is set here.
  box.setAttribute(Qt::WA_KeyboardFocusChange);
  box.exec();
  ReturnActivation(previous);
  return box.Answer();
}

}  // namespace qm::qt
