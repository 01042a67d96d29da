#pragma once
// What the dialog's controls tell a screen reader beyond the toolkit's own: the names and descriptions that
// the caption pairing gives (platform/common/accessible_names.h); a static text that reads as text, so a
// statistic's label is named by its caption and its figure is the label's text; a drop-down list named by
// its caption whose text is the chosen item, and which says each new choice; a one-line edit read whole;
// each labelled by its caption; a message box that is an alert. Draws nothing.

#include <QComboBox>
#include <QWidget>
#include <functional>

#include "platform/qt/native_window.h"

namespace qm::qt {

// Gives the static texts and drop-down lists of the program's dialogs the accessible interfaces above; runs
// once, before the first dialog builds its controls, so no control has its accessible interface yet.
void UseOurAccessibleControls();

// Names the field and the caption after the caption's current text, and describes a statistic's caption
// with its figure; nothing for a control that is no caption. Called when the dialog is built, whenever a
// caption's text is set and whenever a statistic's figure is.
void NameFromCaption(int dialogId, NativeWindow& caption, const std::function<NativeWindow*(int)>& controlOf);

// Has the list tell assistive technology of each new choice (by arrows, Home, End, a letter or the mouse) as
// the change of its text; a letter chooses the next item that begins with it. Called once per list.
void AnnounceChoices(QComboBox& list);

// Tells assistive technology that a static text shows a new text.
void AnnounceTextChange(QWidget& label, const QString& before);

}  // namespace qm::qt
