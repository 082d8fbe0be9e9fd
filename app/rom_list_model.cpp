#include "rom_list_model.h"

#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "texts.h"
#include "toolbar_images.h"

namespace qz::app {

RomListModel::RomListModel(RomList& list, const DeviceSession& session, QObject* parent)
    : QAbstractTableModel(parent), list_(list), session_(session), rowImages_{RowImage(0), RowImage(1)} {}

int RomListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int RomListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kListColumns;
}

QVariant RomListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  RomEntry& entry = list_.entries()[static_cast<std::size_t>(index.row())];
  if (role == Qt::DecorationRole && index.column() == kColumnIcon) {
    return rowImages_[entry.onCard ? 1 : 0];
  }
  if (role == Qt::DisplayRole && index.column() != kColumnIcon) {
    return QString::fromStdString(RowText(entry, index.column(), session_.cartSignature()));
  }
  return {};
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Text(resources::kStrColumnIcon + static_cast<std::uint32_t>(section));
}

void RomListModel::RefreshRow(int row) {
  if (row < 0 || row >= rowCount()) {
    beginResetModel();
    endResetModel();
    return;
  }
  emit dataChanged(index(row, 0), index(row, kListColumns - 1));
}

void RomListModel::RetitleColumns() {
  emit headerDataChanged(Qt::Horizontal, 0, kListColumns - 1);
  // The cheat state column shows texts of the table too.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kListColumns - 1));
}

}  // namespace qz::app
