#include "platform/qt/accessible_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <tuple>
#include <utility>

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

// The text interface of a control that shows one line of text, Shown(), read whole: no caret and nothing
// selected unless a control says otherwise, one run of attributes over the whole text (a screen reader
// that reads a text run by run would lose what lies outside), and the field's caption as its label.
class AccessibleShownText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  AccessibleShownText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  Relations relations(QAccessible::Relation match) const override {
    return WithCaption(QAccessibleWidget::relations(match), *widget(), match);
  }

  using QAccessibleWidget::text;
  QString text(int startOffset, int endOffset) const override {
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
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

 protected:
  virtual QString Shown() const = 0;
};

// A plain-text label of one of our dialogs: named by its accessible name where it has one (else by its
// text, as Qt's own label is), with its text readable through the text interface. Qt's own label offers
// no text interface, so a named label's figure would be lost to a screen reader.
class AccessibleStaticText : public AccessibleShownText {
 public:
  explicit AccessibleStaticText(QLabel* label) : AccessibleShownText(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) return Label().text();
    return QAccessibleWidget::text(which);
  }
  using AccessibleShownText::text;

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

 protected:
  QString Shown() const override { return Label().text(); }

 private:
  const QLabel& Label() const { return *static_cast<const QLabel*>(widget()); }
};

// A drop-down list of one of our dialogs: named by its accessible name, with the chosen item as its text.
// Qt's own names a list on Linux by its chosen item, leaving the name to a label buddy, which the captions
// (check boxes) cannot be; it keeps the list of items as its one child and opens it as its action. While it
// has the focus its chosen item shows highlighted, and reads so: the item as selected text, which is how a
// screen reader knows the new text that AnnounceChoices reports for what it is.
class AccessibleDropDownList : public AccessibleShownText {
 public:
  explicit AccessibleDropDownList(QComboBox* list) : AccessibleShownText(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value || (which == QAccessible::Name && widget()->accessibleName().isEmpty()))
      return List().currentText();
    return QAccessibleWidget::text(which);
  }
  using AccessibleShownText::text;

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

  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = index == 0 && selectionCount() == 1 ? characterCount() : 0;
  }
  int selectionCount() const override { return List().hasFocus() && characterCount() > 0 ? 1 : 0; }

 protected:
  QString Shown() const override { return List().currentText(); }

 private:
  QComboBox& List() const { return *static_cast<QComboBox*>(widget()); }
};

// The selection an edit had when the focus left it. A Windows edit keeps its selection then, unseen; Qt's
// drops it, and a screen reader, told of that before it hears of the focus moving on, says "Text
// unselected" each time the focus leaves a field. The edit's interface reports this selection instead
// while the edit has no focus and its text is the same, so nothing changed to a screen reader.
class KeptSelection : public QObject {
 public:
  explicit KeptSelection(QLineEdit& edit) : QObject(&edit) { edit.installEventFilter(this); }

  // The kept selection of the edit's current text, as start and end; empty when there is none.
  std::pair<int, int> Of(const QLineEdit& edit) const {
    return edit.text() == text_ ? selection_ : std::pair<int, int>{0, 0};
  }

 protected:
  // Before the edit itself handles the event, so its selection is still there.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto& edit = *static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusOut && edit.hasSelectedText()) {
      text_ = edit.text();
      selection_ = {edit.selectionStart(), edit.selectionStart() + edit.selectionLength()};
    } else if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
      selection_ = {0, 0};
    }
    return false;
  }

 private:
  QString text_;
  std::pair<int, int> selection_{0, 0};
};

// A one-line edit of one of our dialogs. Qt's own gives each character a run of attributes that ends where
// it starts, so a screen reader that speaks a text run by run drops its last character ("1,00" for
// "1,000"); this one is Qt's in all else: the edit's text, caret and selection, edited through the edit.
class AccessibleLineEdit : public AccessibleShownText, public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit)
      : AccessibleShownText(edit, QAccessible::EditableText), kept_(new KeptSelection(*edit)) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleShownText::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return Edit().text();
    return QAccessibleWidget::text(which);
  }
  using AccessibleShownText::text;

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Edit().isReadOnly();
    state.editable = !Edit().isReadOnly();
    state.selectableText = true;
    return state;
  }

  void selection(int index, int* startOffset, int* endOffset) const override {
    std::tie(*startOffset, *endOffset) = index == 0 ? Selected() : std::pair<int, int>{0, 0};
  }
  int selectionCount() const override { return Selected().first != Selected().second ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { Edit().deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    Edit().setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit().cursorPosition(); }
  void setCursorPosition(int position) override { Edit().setCursorPosition(position); }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
  }

  // Edited as the keyboard edits it, so the dialog hears of each change.
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Edit().setSelection(startOffset, endOffset - startOffset);
    Edit().insert(text);
  }

 protected:
  QString Shown() const override { return Edit().text(); }

 private:
  QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }
  std::pair<int, int> Selected() const {
    if (!Edit().hasFocus() && kept_ != nullptr) return kept_->Of(Edit());
    if (!Edit().hasSelectedText()) return {0, 0};
    return {Edit().selectionStart(), Edit().selectionStart() + Edit().selectionLength()};
  }

  QPointer<KeptSelection> kept_;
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
  if (className == QLatin1String("QLineEdit")) return new AccessibleLineEdit(static_cast<QLineEdit*>(widget));
  return nullptr;
}

// Tells assistive technology of each new choice in a drop-down list, and finds an item by its first letter
// itself (AnnounceChoices).
class ChoiceAnnouncer : public QObject {
 public:
  explicit ChoiceAnnouncer(QComboBox& list) : QObject(&list), list_(list), shown_(list.currentText()) {
    list.installEventFilter(this);
    list.view()->window()->installEventFilter(this);
    connect(&list, &QComboBox::currentIndexChanged, this, &ChoiceAnnouncer::Chosen);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &list_ && event->type() == QEvent::KeyPress)
      return FindByLetter(*static_cast<QKeyEvent*>(event));
    // The list's current item is the focused one to a screen reader, so a list that closes keeps none;
    // later, once the list has read its current item for the choice it reports.
    if (watched != &list_ && event->type() == QEvent::Hide) {
      QMetaObject::invokeMethod(
          this, [this] { list_.view()->selectionModel()->clearCurrentIndex(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  // The new text, inserted before the old, which goes after it: a screen reader speaks an insertion that
  // is all selected, as the chosen item of a focused list is.
  void Chosen() {
    const QString before = shown_;
    shown_ = list_.currentText();
    if (!QAccessible::isActive() || before == shown_) return;
    QAccessibleTextInsertEvent inserted(&list_, 0, shown_);
    QAccessible::updateAccessibility(&inserted);
    QAccessibleTextRemoveEvent removed(&list_, static_cast<int>(shown_.size()), before);
    QAccessible::updateAccessibility(&removed);
  }

  // A letter chooses the next item that begins with it, round to the first, as a Windows drop-down list
  // does. Qt's own search goes through the hidden list, whose current item would then read as focused.
  bool FindByLetter(const QKeyEvent& key) {
    const QString letter = key.text();
    if (letter.size() != 1 || !letter.at(0).isPrint() || letter.at(0).isSpace() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return false;
    const int count = list_.count();
    for (int step = 1; step <= count; ++step) {
      const int index = (std::max(list_.currentIndex(), 0) + step) % count;
      if (!list_.itemText(index).startsWith(letter, Qt::CaseInsensitive)) continue;
      if (index != list_.currentIndex()) {
        list_.setCurrentIndex(index);
        emit list_.activated(index);
        emit list_.textActivated(list_.itemText(index));
      }
      break;
    }
    return true;
  }

  QComboBox& list_;
  QString shown_;
};

}  // namespace

void AnnounceChoices(QComboBox& list) {
  new ChoiceAnnouncer(list);
}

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
  // Only a statistic's figure is said by its caption, and a statistic is a label.
  const int fieldId = FieldOfCaption(dialogId, caption.id);
  const NativeWindow* field = fieldId != 0 ? controlOf(fieldId) : nullptr;
  const auto* label = field != nullptr ? qobject_cast<const QLabel*>(field->widget.data()) : nullptr;
  const std::string figure = label != nullptr ? ToAnsi(label->text()) : std::string();
  for (const AccessibleText& named : AccessibleTextsOfCaption(dialogId, caption.id, text, figure)) {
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
