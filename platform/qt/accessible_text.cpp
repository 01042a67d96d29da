#include "platform/qt/accessible_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include "platform/common/accessible_names.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/message_box.h"

namespace qm::qt {
namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A field of one of our dialogs is labelled by its caption. Qt relates a widget only to a label whose buddy
// it is, and the captions are check boxes, so the interfaces below add the relation themselves.
Relations WithCaption(Relations related, const QWidget& field, QAccessible::Relation match) {
  auto* dialog = dynamic_cast<DialogWindow*>(field.parentWidget());
  const NativeWindow* control = dialog != nullptr ? dialog->ControlOf(&field) : nullptr;
  if (control == nullptr || !(match & QAccessible::Label)) return related;
  const NativeWindow* caption = dialog->Control(CaptionOfField(dialog->Handle()->id, control->id));
  if (caption != nullptr && caption->widget != nullptr) {
    if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(caption->widget.data()))
      related.append({label, QAccessible::Label});
  }
  return related;
}

// A plain-text label of one of our dialogs: named by its accessible name where it has one (else by its
// text, as Qt's own label is), with its text readable through the text interface. Qt's own label offers
// no text interface, so a named label's figure would be lost to a screen reader.
class AccessibleStaticText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleStaticText(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) return Label().text();
    return QAccessibleWidget::text(which);
  }

  Relations relations(QAccessible::Relation match) const override {
    return WithCaption(QAccessibleWidget::relations(match), *widget(), match);
  }

  // Text: the label's whole text; it has no caret and nothing selected.
  QString text(int startOffset, int endOffset) const override {
    return Label().text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Label().text().size()); }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int offset) const override {
    const QString shown = Label().text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics = Label().fontMetrics();
    const int x = metrics.horizontalAdvance(shown.left(offset));
    const QRect local(x, 0, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(Label().mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QString shown = Label().text();
    const int x = Label().mapFromGlobal(point).x();
    const QFontMetrics metrics = Label().fontMetrics();
    for (int i = 0; i < shown.size(); ++i) {
      if (metrics.horizontalAdvance(shown.left(i + 1)) > x) return i;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  const QLabel& Label() const { return *static_cast<const QLabel*>(widget()); }
};

// A drop-down list of one of our dialogs: named by its accessible name, with the chosen item as its text.
// Qt's own names a list on Linux by its chosen item, leaving the name to a label buddy, which the captions
// (check boxes) cannot be; it keeps the list of items as its one child and opens it as its action.
class AccessibleDropDownList : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleDropDownList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value || (which == QAccessible::Name && widget()->accessibleName().isEmpty()))
      return List().currentText();
    return QAccessibleWidget::text(which);
  }

  Relations relations(QAccessible::Relation match) const override {
    return WithCaption(QAccessibleWidget::relations(match), *widget(), match);
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == List().view() ? 0 : -1;
  }

  QStringList actionNames() const override {
    return QStringList(showMenuAction()) << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction()) return QAccessibleWidget::doAction(name);
    if (List().view()->isVisible()) {
      List().hidePopup();
    } else {
      List().showPopup();
    }
  }

  // Text: the chosen item; no caret and nothing selected.
  QString text(int startOffset, int endOffset) const override {
    return List().currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(List().currentText().size()); }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QComboBox& List() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ControlsOfOurDialogs(const QString& className, QObject* object) {
  // A message box is an alert, as Qt's own message box is, so a screen reader says it when it shows.
  if (className == QLatin1String("QDialog")) {
    if (auto* box = dynamic_cast<MessageBoxWindow*>(object))
      return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || dynamic_cast<DialogWindow*>(widget->parentWidget()) == nullptr) return nullptr;
  if (className == QLatin1String("QLabel")) return new AccessibleStaticText(static_cast<QLabel*>(widget));
  if (className == QLatin1String("QComboBox"))
    return new AccessibleDropDownList(static_cast<QComboBox*>(widget));
  return nullptr;
}

}  // namespace

void UseOurAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(ControlsOfOurDialogs);
    return true;
  }();
  (void)installed;
}

void NameFromCaption(int dialogId, NativeWindow& caption,
                     const std::function<NativeWindow*(int)>& controlOf) {
  if (caption.kind != NativeWindow::Kind::CheckBox) return;
  const std::string text = ToAnsi(static_cast<QAbstractButton*>(caption.widget.data())->text());
  for (const AccessibleText& named : AccessibleTextsOfCaption(dialogId, caption.id, text)) {
    NativeWindow* control = controlOf(named.control);
    if (control == nullptr || control->widget == nullptr) continue;
    control->widget->setAccessibleName(FromAnsi(named.name));
    control->widget->setAccessibleDescription(FromAnsi(named.description));
  }
}

void AnnounceTextChange(QWidget& label, const QString& before) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent event(&label, 0, before, static_cast<QLabel&>(label).text());
  QAccessible::updateAccessibility(&event);
}

}  // namespace qm::qt
