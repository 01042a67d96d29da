#include "platform/qt/system_menu.h"

#include <QAction>
#include <QMenu>

#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"

namespace qm::qt {

NativeMenu StandardSystemMenu() {
  return qm::StandardSystemMenu("&Close\tAlt+F4");
}

std::optional<UINT> ChooseFromSystemMenu(const NativeMenu& menu, QWidget* parent,
                                         const QPoint& globalPosition, std::uint32_t windowStyle,
                                         bool minimized) {
  QMenu popup(parent);
  popup.setObjectName(QStringLiteral("systemMenu"));
  for (const NativeMenu::Item& item : menu.items) {
    if (item.flags & MF_SEPARATOR) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(FromAnsi(item.text));
    action->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    action->setEnabled(IsOffered(item, windowStyle, minimized));
  }
  const QAction* chosen = popup.exec(globalPosition);
  if (chosen == nullptr) return std::nullopt;
  return static_cast<UINT>(chosen->data().toULongLong());
}

}  // namespace qm::qt
