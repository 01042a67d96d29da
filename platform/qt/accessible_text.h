#pragma once
// What the dialog's controls tell a screen reader beyond the toolkit's own: the names and descriptions that
// the caption pairing gives (platform/common/accessible_names.h); a static text that reads as text, so a
// statistic's label is named by its caption and its figure is the label's text; and a drop-down list named
// by its caption whose text is the chosen item, both labelled by their captions; a message box that is an
// alert. Draws nothing.

#include <QWidget>
#include <functional>

#include "platform/qt/native_window.h"

namespace qm::qt {

// Gives the static texts and drop-down lists of the program's dialogs the accessible interfaces above; runs
// once, before the first dialog builds its controls, so no control has its accessible interface yet.
void UseOurAccessibleControls();

// Names the field and the caption after the caption's current text; nothing for a control that is no
// caption. Called when the dialog is built and whenever a caption's text is set.
void NameFromCaption(int dialogId, NativeWindow& caption, const std::function<NativeWindow*(int)>& controlOf);

// Tells assistive technology that a static text shows a new text.
void AnnounceTextChange(QWidget& label, const QString& before);

}  // namespace qm::qt
