#pragma once
// Pixmaps of a resource icon, drawn from the palette images of res/; loads no file.

#include <QImage>

namespace qm::qt {

// The image of the icon that is size pixels wide, or a null image when the icon has no such image.
QImage IconImage(int resourceId, int size);

}  // namespace qm::qt
