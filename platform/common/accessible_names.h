#pragma once
// What a screen reader is told of the controls that the caption pairing of res/captions.h names: each
// field's name, and each caption's name and description, made from the caption's current text. Pure text
// work on Windows-1252 bytes: each platform puts the result on its own controls.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct AccessibleText {
  int control;
  std::string name;
  std::string description;  // empty where the control has none
};

// The texts that a caption's text gives the caption and the field it names ("Land :" names the land edit
// "Land"; its check box is "Land", described "Puts Land in Copy"). Empty when the
// control is no caption of the dialog, so a platform can ask this of every text it sets.
std::vector<AccessibleText> AccessibleTextsOfCaption(int dialogId, int captionId,
                                                     std::string_view captionText);

// The caption that names a field of the dialog, for a platform that relates the two (a field labelled by its
// caption); 0 when the control is no field of the dialog.
int CaptionOfField(int dialogId, int fieldId);

}  // namespace qm
