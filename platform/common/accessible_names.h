#pragma once
// What a screen reader is told of the controls that the caption pairing of res/captions.h names: each
// field's name, and each caption's name and description, made from the caption's current text and, for a
// statistic, its figure; and what a message box says of its text when it opens. Pure text work on
// Windows-1252 bytes: each platform puts the result on its own controls.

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
// "Land"; its check box is "Land", described "Puts Land in Copy"). A statistic's label takes no focus, so
// its check box, which does, also says the figure the label shows, `fieldText` ("Puts Total Defence Points
// in Copy; now 12,000"); the other fields say their own text. Empty when the control is no caption of the
// dialog, so a platform can ask this of every text it sets.
std::vector<AccessibleText> AccessibleTextsOfCaption(int dialogId, int captionId,
                                                     std::string_view captionText,
                                                     std::string_view fieldText);

// The field that a caption of the dialog names, whose text AccessibleTextsOfCaption takes; 0 when the
// control is no caption.
int FieldOfCaption(int dialogId, int captionId);

// The caption that names a field of the dialog, for a platform that relates the two (a field labelled by its
// caption) and for one that describes a caption anew when its statistic changes; 0 when the control is no
// field of the dialog.
int CaptionOfField(int dialogId, int fieldId);

// What a message box says of its text as it opens, beside its caption: a box that only informs (OK alone)
// its whole text; a box that asks OK or Cancel shows the summary that a command is about to put on the
// clipboard, and says so with the number of its lines and the first of them, since the rest is read line
// by line.
std::string MessageBoxAnnouncement(std::string_view text, bool offersCancel);

}  // namespace qm
