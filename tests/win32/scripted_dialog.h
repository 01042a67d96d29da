#pragma once
// Runs a real dialog of res/ on the Win32 platform and plays a script inside its modal loop, one step per
// posted message, recording every notification the dialog receives. Knows the main template by its number
// and nothing of the Quillmark dialog's code.

#include <functional>
#include <vector>

#include "framework/platform.h"
#include "res/dialog_template.h"
#include "res/resource.h"
#include "res/templates.h"

#include <windows.h>

#include "platform/win32/windows_names.h"

namespace qm::test {

inline const res::DialogTemplate& MainTemplate() {
  return res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
}

// The framework's handle of a real window.
inline qm::HWND Ours(::HWND window) {
  return reinterpret_cast<qm::HWND>(window);
}

struct Notification {
  int id;
  unsigned code;
  bool operator==(const Notification&) const = default;
};

class ScriptedDialog : public DialogSink {
 public:
  using Step = std::function<void(::HWND dialog)>;

  // Runs the template modally; each step runs after everything posted before it has been handled.
  // The dialog ends after the last step, with result 0, unless a step ended it first.
  int Run(const res::DialogTemplate& dialogTemplate, std::vector<Step> steps);

  // WM_COMMAND notifications (control number and code) in the order they arrived.
  std::vector<Notification> notifications;
  // Every message delivered to the sink, by number.
  std::vector<unsigned> messages;
  // Answers for WM_QUERYDRAGICON; WM_PAINT and WM_SYSCOMMAND are left to the platform unless set.
  std::function<bool(::HWND, unsigned, ::WPARAM, ::LPARAM, LRESULT&)> handler;

  bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void PostNextStep(::HWND dialog);
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
};

}  // namespace qm::test
