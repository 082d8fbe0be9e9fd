// What a drag from a file manager brings: the window and the list take the local files of a
// drop and leave every other kind of data (a row dragged inside the list, text, web links).
#pragma once

#include <QStringList>

class QMimeData;

namespace qz::app {

// The local files among the drop's URLs, in their order; none for data without any.
QStringList DroppedFiles(const QMimeData* data);

}  // namespace qz::app
