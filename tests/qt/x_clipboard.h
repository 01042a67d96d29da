#pragma once
// The X clipboard as another program sees it, through xclip. Waits with the event loop running, so
// that this process can serve the clipboard it owns while xclip asks for it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace qm::test {

struct ProcessResult {
  int exitCode = -1;
  QByteArray output;
};

// Runs a program to its end (at most the given time) while the event loop keeps running; its standard
// output is kept only when asked for, since xclip's server child inherits it.
ProcessResult RunProcess(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                         bool keepOutput = true, int milliseconds = 10000);

void PutClipboardText(const QByteArray& utf8);
void PutClipboardPicture();  // a PNG image and no text target
void EmptyClipboard();       // no program owns the clipboard
// The clipboard's text, or nothing when no program offers text.
std::optional<QByteArray> ClipboardText();
// The same as a string for comparisons that print well, "<no text>" when there is none.
std::string ClipboardString();

}  // namespace qm::test
