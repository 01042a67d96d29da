// quillmark.html: the dialog on a web page. The dialog is the framework's; this runs it and, when it
// ends, lets the page say so.

#include "framework/win_app.h"
#include "platform/web/page_bridge.h"

int main() {
  const int status = qm::AfxWinMain(0, nullptr);
  qm::web::ProgramEnded();
  return status;
}
