// rules_probe.html: the web platform alone, with a recording sink over the main dialog's template, for
// the window-system rules that tests/web/page_test.py checks in Chromium. Every message the dialog gets
// is written to the page's log (window.qmLog); some buttons make the calls whose notifications a rule
// is about, between markers in the log. The dialog never ends by itself.

#include <emscripten.h>

#include <string>

#include "framework/platform.h"
#include "framework/win_constants.h"
#include "res/resource.h"
#include "res/templates.h"

// clang-format off
EM_JS(void, qm_probe_log, (const char* entry), {
  (window.qmLog = window.qmLog || []).push(UTF8ToString(entry));
});
// clang-format on

namespace {

using namespace qm;

void Log(const std::string& entry) {
  qm_probe_log(entry.c_str());
}

class RecordingSink : public DialogSink {
 public:
  explicit RecordingSink(bool main) : main_(main) {}

  bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
    dialog_ = dialog;
    const std::string who = main_ ? "" : "about ";
    switch (message) {
      case WM_INITDIALOG:
        if (main_) {
          HMENU menu = platform::GetSystemMenu(dialog, false);
          platform::AppendMenu(menu, MF_SEPARATOR, 0, "");
          platform::AppendMenu(menu, MF_STRING, IDM_ABOUTBOX, "&About the probe...");
        }
        Log(who + "init");
        result = 1;
        return true;
      case WM_COMMAND:
        Log(who + "command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        if (!main_ && LOWORD(wParam) == IDOK) platform::EndDialog(dialog, IDOK);
        if (main_ && HIWORD(wParam) == BN_CLICKED) Act(static_cast<int>(LOWORD(wParam)));
        return true;
      case WM_SYSCOMMAND:
        Log(who + "syscommand " + std::to_string(wParam));
        if (main_ && (wParam & 0xFFF0) == IDM_ABOUTBOX) {
          RecordingSink about(false);
          Log("about ended " +
              std::to_string(platform::RunModalDialog(res::FindDialogTemplate(IDD_ABOUTBOX), dialog, about)));
          return true;
        }
        return false;  // the platform's default: Close, Minimize, Restore
      default:
        return false;
    }
  }

 private:
  HWND Item(int id) const { return platform::GetDlgItem(dialog_, id); }

  void Act(int id) {
    switch (id) {
      case IDC_CLEAR:
        Log("settext edit");
        platform::SetWindowText(Item(IDC_LAND), "5");
        Log("settext edit done");
        Log("settext others");
        platform::SetWindowText(Item(IDC_DEFPOINTS), "7");
        platform::SetWindowText(Item(IDC_CHECK_LAND), "Land :");
        platform::SetWindowText(Item(IDC_CUT), "C&ut");
        platform::SendMessage(Item(IDC_RACE), CB_SETCURSEL, 3, 0);
        Log("settext others done");
        return;
      case IDC_CUT:
        Log("outer");
        platform::SetWindowText(Item(IDC_SOLDIERS), "7");
        Log("outer done");
        return;
      case IDC_COPY: {
        // A text that no box could show whole: a line of 5,000 characters and 100 lines after it.
        std::string text(5000, 'a');
        for (int i = 1; i <= 100; ++i) text += "\nline " + std::to_string(i);
        const int answer = platform::MessageBox(dialog_, text, "", MB_OKCANCEL);
        Log("box " + std::to_string(answer) + " " + std::to_string(text.size()));
        return;
      }
      case IDC_PASTE: {
        HWND edit = Item(IDC_CLIPBOARD);
        platform::SetWindowText(edit, "");
        platform::SendMessage(edit, WM_PASTE, 0, 0);
        Log("pasted [" + platform::GetWindowText(edit) + "]");
        platform::SetWindowText(edit, "copied text");
        platform::SendMessage(edit, EM_SETSEL, 0, 6);
        platform::SendMessage(edit, WM_COPY, 0, 0);
        return;
      }
      default:
        return;
    }
  }

  bool main_;
  HWND dialog_ = nullptr;
};

}  // namespace

int main() {
  RecordingSink sink(true);
  Log("ended " + std::to_string(qm::platform::RunModalDialog(res::FindDialogTemplate(IDD_FORMATTER_DIALOG),
                                                             nullptr, sink)));
  return 0;
}
