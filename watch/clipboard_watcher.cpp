#include "watch/clipboard_watcher.h"

#include "report/province_report.h"

namespace qm::watch {
namespace {

constexpr std::string_view kOpening = "The Province of";
// A UTF-8 byte-order mark as Windows-1252 bytes, for a host that passes one on.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// White space as the report parser trims it before the opening words: space, tab, LF, VT, FF, CR.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace

bool CountsAsReport(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::size_t start = 0;
  while (start < text.size() && IsWhiteSpace(text[start])) ++start;
  return text.substr(start).starts_with(kOpening);
}

std::string ReplacedMessage(const std::string& province) {
  return "Summary of " + province + " is on the clipboard";
}

void ClipboardWatcher::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) return;
  // Whatever was copied meanwhile is unknown: the next change is new whatever it brings.
  last_.clear();
  undoReport_.clear();
  undoSummary_.clear();
}

void ClipboardWatcher::OnClipboardChanged() {
  if (paused_) return;
  if (busy_) {
    changedWhileBusy_ = true;
    return;
  }
  busy_ = true;
  do {
    changedWhileBusy_ = false;
    Handle(host_.ClipboardText());
  } while (changedWhileBusy_ && !paused_);
  busy_ = false;
}

void ClipboardWatcher::Handle(const std::string& text) {
  if (text == last_) return;
  last_ = text;
  // Only a text that begins as a report is parsed; anything else is left as it is, unread beyond that.
  if (!CountsAsReport(text)) return;
  std::string summary, province;
  try {
    const MCProvinceReport report(std::string(WithoutByteOrderMark(text)));
    summary = host_.ToOemCodePage(report.GetAnsiText());
    province = report.GetProvince();
  } catch (const MCVeloriaError& error) {
    host_.NotifyError(error.GetErrorText());
    return;
  }
  if (!replace_) {
    if (!host_.ConfirmPreview(summary)) return;
    // A text copied while the preview was up is the user's newer choice; it is handled next instead.
    if (host_.ClipboardText() != text) return;
    Write(summary);
    return;
  }
  // A write that did not hold left the newer text of a program that took the clipboard first: nothing was
  // replaced, so there is nothing to announce or to undo.
  if (!Write(summary)) return;
  undoReport_ = text;
  undoSummary_ = last_;
  host_.NotifyReplaced(province);
}

bool ClipboardWatcher::Write(const std::string& text) {
  // A platform may announce the change inside the write itself, before the text is remembered as ours.
  const bool wasBusy = busy_;
  busy_ = true;
  const bool held = host_.PutOnClipboard(text);
  // Only a text that held is ours; what another program copied instead is new, and handled as such.
  if (held) Remember();
  busy_ = wasBusy;
  undoReport_.clear();
  undoSummary_.clear();
  return held;
}

bool ClipboardWatcher::CanUndo() {
  return !undoSummary_.empty() && host_.ClipboardText() == undoSummary_;
}

void ClipboardWatcher::Undo() {
  // Something copied since the summary is the user's and stays.
  if (!CanUndo()) return;
  const std::string report = undoReport_;
  Write(report);
}

}  // namespace qm::watch
