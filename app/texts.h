// Every text the manager shows comes from the string table (by resource id) or from a tr()
// call, both through Qt's translation, so that a language module can replace any of them. The
// core's texts come through the same table: QtTextSource() is the text source the manager
// installs for it.
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "qz/resources/text_source.h"

namespace qz::app {

// The core's texts through the installed language module (context "qz::resources").
const resources::TextSource& QtTextSource();

// The string table entry `id`, translated; empty when the table has none.
QString Text(std::uint32_t id);

// One part of a command's string "prompt\ntool tip\nlabel": the status-bar prompt, the tool
// tip or the toolbar label; empty when the string has no such part.
enum class CommandPart { kPrompt = 0, kToolTip = 1, kLabel = 2 };
QString CommandText(std::uint32_t commandId, CommandPart part);

// A filter of the table ("description|patterns|description|patterns||", patterns separated by
// ";") as the name filters of a Qt file dialog. Qt reads the patterns from the last brackets of
// a filter, so each description gets its own patterns there: "All Supported  Files (*.gba,
// *.bin,*.zip)" becomes "All Supported  Files (*.gba *.bin *.zip)".
QStringList NameFilters(const QString& filter);

}  // namespace qz::app
