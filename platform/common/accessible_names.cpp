#include "platform/common/accessible_names.h"

#include "res/captions.h"
#include "res/resource.h"

namespace qm {

int CaptionOfField(int dialogId, int fieldId) {
  return dialogId == IDD_FORMATTER_DIALOG ? res::CaptionOf(fieldId) : 0;
}

std::vector<AccessibleText> AccessibleTextsOfCaption(int dialogId, int captionId,
                                                     std::string_view captionText) {
  // The pairing is the main dialog's; the About box's controls share no numbers with it but are no fields.
  const int field = dialogId == IDD_FORMATTER_DIALOG ? res::FieldOf(captionId) : 0;
  if (field == 0) return {};
  std::string name = res::AccessibleName(captionText);
  std::string description = "Puts " + name + " in Copy";
  return {{field, name, {}}, {captionId, std::move(name), std::move(description)}};
}

}  // namespace qm
