#include "platform/qt/system_menu.h"

#include <QAction>
#include <QMenu>

#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"

namespace qm::qt {
namespace {

// Greyed and disabled items of AppendMenu, which the framework does not need to name.
constexpr UINT kGrayedOrDisabled = 0x0001 | 0x0002;

}  // namespace

NativeMenu StandardSystemMenu() {
  return qm::StandardSystemMenu("&Close\tAlt+F4");
}

std::optional<UINT> ChooseFromSystemMenu(const NativeMenu& menu, QWidget* parent,
                                         const QPoint& globalPosition, bool minimized) {
  QMenu popup(parent);
  popup.setObjectName(QStringLiteral("systemMenu"));
  for (const NativeMenu::Item& item : menu.items) {
    if (item.flags & MF_SEPARATOR) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(FromAnsi(item.text));
    action->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    const std::uintptr_t command = item.id & 0xFFF0u;
    // The dialog has a fixed size, and only a minimised one can be restored.
    const bool unusable = command == SC_SIZE || command == SC_MAXIMIZE ||
                          (command == SC_RESTORE && !minimized) || (command == SC_MINIMIZE && minimized);
    action->setEnabled(!unusable && (item.flags & kGrayedOrDisabled) == 0);
  }
  const QAction* chosen = popup.exec(globalPosition);
  if (chosen == nullptr) return std::nullopt;
  return static_cast<UINT>(chosen->data().toULongLong());
}

}  // namespace qm::qt
