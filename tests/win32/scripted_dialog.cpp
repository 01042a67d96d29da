/*
 * WM_INITDIALOG posts the first step command; OnMessage answers each by running one step, then
 * posting the next behind whatever that step posted. The command after the last step ends the
 * dialog, so two steps take three commands.
 */
#include "scripted_dialog.h"

namespace qm::test {
namespace {
// A command number that no template uses: the script's own step message.
constexpr int kStepCommand = 0x7F00;
}  // namespace

int ScriptedDialog::Run(const res::DialogTemplate& dialogTemplate, std::vector<Step> steps) {
  m_steps = std::move(steps);
  // Only the script restarts: notifications and messages keep growing across runs.
  m_next = 0;
  return platform::RunModalDialog(dialogTemplate, nullptr, *this);
}

void ScriptedDialog::PostNextStep(::HWND dialog) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kStepCommand, 0), 0);
}

bool ScriptedDialog::OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto* window = reinterpret_cast<::HWND>(dialog);
  messages.push_back(message);
  if (message == WM_INITDIALOG) {
    PostNextStep(window);
    result = TRUE;
    return true;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kStepCommand) {
    if (m_next < m_steps.size()) {
      m_steps[m_next++](window);
      // A step may have destroyed the dialog.
      if (IsWindow(window)) PostNextStep(window);
    } else {
      platform::EndDialog(dialog, 0);
    }
    return true;
  }
  // Step commands returned above, so they show up in messages but not here.
  if (message == WM_COMMAND) notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
  if (handler) return handler(window, message, wParam, lParam, result);
  return message == WM_COMMAND;
}

}  // namespace qm::test
