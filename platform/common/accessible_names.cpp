#include "platform/common/accessible_names.h"

#include "res/captions.h"
#include "res/resource.h"
#include "res/templates.h"

namespace qm {
namespace {

// A statistic of the dialog: a field shown by a static text, which the keyboard cannot reach.
bool IsStatistic(int dialogId, int fieldId) {
  const res::DialogTemplate* dialogTemplate = res::TryFindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return false;
  for (const res::ControlTemplate& control : dialogTemplate->controls) {
    if (control.id == fieldId) return control.windowClass == res::ControlClass::Static;
  }
  return false;
}

}  // namespace

int CaptionOfField(int dialogId, int fieldId) {
  return dialogId == IDD_FORMATTER_DIALOG ? res::CaptionOf(fieldId) : 0;
}

int FieldOfCaption(int dialogId, int captionId) {
  // The pairing is the main dialog's; the About box's controls share no numbers with it but are no fields.
  return dialogId == IDD_FORMATTER_DIALOG ? res::FieldOf(captionId) : 0;
}

std::vector<AccessibleText> AccessibleTextsOfCaption(int dialogId, int captionId,
                                                     std::string_view captionText,
                                                     std::string_view fieldText) {
  const int field = FieldOfCaption(dialogId, captionId);
  if (field == 0) return {};
  std::string name = res::AccessibleName(captionText);
  std::string description = "Puts " + name + " in Copy";
  if (IsStatistic(dialogId, field)) description += "; now " + std::string(fieldText);
  return {{field, name, {}}, {captionId, std::move(name), std::move(description)}};
}

std::string MessageBoxAnnouncement(std::string_view text, bool offersCancel) {
  if (!offersCancel) return std::string(text);
  // Each line ends at LF; a last line without one counts too, a text's final LF starts none.
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string_view::npos ? text.size() : end + 1;
  }
  std::string_view first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return "Summary, " + std::to_string(lines) + (lines == 1 ? " line: " : " lines: ") + std::string(first);
}

}  // namespace qm
