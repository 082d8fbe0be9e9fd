// The manager's images, drawn by us as SVG and rendered at their pixel size: the toolbar's
// strip of eight 32 x 32 images (the four device-state images, then Status, Add, Remove and
// Write All), the list's two 16 x 16 row images and the program's icon.
#pragma once

#include <QIcon>

namespace qz::app {

inline constexpr int kToolbarImageCount = 8;
inline constexpr int kToolbarImageStatus = 4;
inline constexpr int kToolbarImageAdd = 5;
inline constexpr int kToolbarImageRemove = 6;
inline constexpr int kToolbarImageWriteAll = 7;

// Image `index` of the toolbar strip (0 to 3: the device-state images of StatusImageOf).
QIcon ToolbarImage(int index);
// Row image: 0 a file not on the cartridge, 1 a game on the cartridge.
QIcon RowImage(int index);
QIcon ProgramIcon();

}  // namespace qz::app
