/*
 * Supplies a dialog's starting window menu and runs a menu as a modal popup. The popup is built
 * anew from the item list on each call, and each command's id travels in its action's data, so the
 * caller gets back an id to act on and no Qt object.
 */
#include "platform/qt/system_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"

namespace qm::qt {

NativeMenu StandardSystemMenu() {
  return qm::StandardSystemMenu("&Close\tAlt+F4");
}

std::optional<UINT> ChooseFromSystemMenu(const NativeMenu& menu, QWidget* parent,
                                         const QPoint& globalPosition, std::uint32_t windowStyle,
                                         bool minimized, bool fromKeyboard) {
  QMenu popup(parent);
  popup.setObjectName(QStringLiteral("systemMenu"));
  QAction* first = nullptr;
  for (const NativeMenu::Item& item : menu.items) {
    if (item.flags & MF_SEPARATOR) {
      popup.addSeparator();
      continue;
    }
    // The shortcut is the action's, not part of its text, so its accessible name is the label alone.
    const MenuItemText text = SplitMenuItemText(item.text);
    QAction* action = popup.addAction(FromAnsi(text.label));
    if (!text.shortcut.empty()) {
      // Portable text is read the same in every desktop language, while the native format may
      // expect translated key names.
      action->setShortcut(QKeySequence(FromAnsi(text.shortcut), QKeySequence::PortableText));
      action->setShortcutVisibleInContextMenu(true);
    }
    action->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    action->setEnabled(IsOffered(item, windowStyle, minimized));
    if (first == nullptr && action->isEnabled()) first = action;
  }
  if (fromKeyboard && first != nullptr) popup.setActiveAction(first);
  const QAction* chosen = popup.exec(globalPosition);
  // The popup was dismissed without a choice; nullopt keeps that apart from any id.
  if (chosen == nullptr) return std::nullopt;
  return static_cast<UINT>(chosen->data().toULongLong());
}

}  // namespace qm::qt
