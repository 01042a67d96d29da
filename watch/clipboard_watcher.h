#pragma once
// ClipboardWatcher: what the tray program does with each text that appears on the clipboard, and its Undo.
// It decides and asks its host to act; it draws nothing and knows no toolkit, window or clipboard itself.

#include <string>
#include <string_view>

namespace qm::watch {

// What a platform does for the watcher. Texts are Windows-1252; a clipboard text has CR LF line ends.
class WatchHost {
 public:
  // The clipboard's text now; empty when it holds no text (a picture, files) or cannot be read.
  virtual std::string ClipboardText() = 0;
  // Puts the text on the clipboard; true when the clipboard holds it then, as read back. False when the
  // system refused it or another program took the clipboard first: that program's text stays.
  virtual bool PutOnClipboard(const std::string& text) = 0;
  // The summary in the system's OEM code page, as Quick shows and copies it.
  virtual std::string ToOemCodePage(const std::string& ansi) = 0;
  // Quick's preview: the summary under the caption "QMK" with OK and Cancel; true for OK.
  virtual bool ConfirmPreview(const std::string& summary) = 0;
  // A notification that the summary replaced the report, offering Undo.
  virtual void NotifyReplaced(const std::string& province) = 0;
  // A notification with the parser's message for a text that began as a report and is none.
  virtual void NotifyError(const std::string& message) = 0;

 protected:
  ~WatchHost() = default;
};

// True when the text begins as a report does: after one optional byte-order mark and white space,
// "The Province of". Looks at no more of the text than that.
bool CountsAsReport(std::string_view text);

// The notification's text for a report replaced by its summary.
std::string ReplacedMessage(const std::string& province);

class ClipboardWatcher {
 public:
  explicit ClipboardWatcher(WatchHost& host) : host_(host) {}

  // Off (the default): each report shows the preview, and only OK writes. On: the summary replaces the
  // report at once and a notification offers Undo.
  void SetReplaceWithoutAsking(bool replace) { replace_ = replace; }
  bool ReplacesWithoutAsking() const { return replace_; }

  // While paused, a change of the clipboard is not even read. What appeared meanwhile is not acted on
  // when watching resumes, and Undo is no longer offered.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  // The platform's clipboard signal: another program (or this one) changed the clipboard.
  void OnClipboardChanged();

  // Undo is possible while the clipboard still holds the summary that replaced a report.
  bool CanUndo();
  // Puts the report back; it is not acted on again until a different text has been copied.
  void Undo();

 private:
  void Handle(const std::string& text);
  void Remember() { last_ = host_.ClipboardText(); }
  // Whether the write held; the summary to undo is forgotten either way.
  bool Write(const std::string& text);

  WatchHost& host_;
  bool replace_ = false;
  bool paused_ = false;
  // The text last seen on the clipboard, or put there by the watcher (as read back): a change that brings
  // it again is no new text. This keeps the watcher from acting on its own output, from acting twice on
  // one copy that the clipboard announces twice, and from acting on a report that Undo put back.
  std::string last_;
  // The report that the summary on the clipboard replaced, and that summary as read back.
  std::string undoReport_, undoSummary_;
  // Inside the preview's modal loop a change is only noted, and handled once the preview has ended.
  bool busy_ = false;
  bool changedWhileBusy_ = false;
};

}  // namespace qm::watch
