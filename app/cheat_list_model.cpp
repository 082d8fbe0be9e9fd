#include "cheat_list_model.h"

#include <algorithm>

#include "qz/resources/strings.h"
#include "texts.h"

namespace qz::app {

CheatListModel::CheatListModel(const GoldFingerSet& set, QObject* parent)
    : QAbstractTableModel(parent), set_(set), rows_(CheatRows(set)) {}

int CheatListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CheatListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCheatColumns;
}

QVariant CheatListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const CheatRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0: return QString::fromStdString(row.description);
    case 1: return QString::fromStdString(row.option);
    case 2: return QString::fromStdString(row.address);
    case 3: return QString::fromStdString(row.data);
    case 4: return Text(row.enabled ? resources::kStrCheatEnabled : resources::kStrCheatDisabled);
    default: return {};
  }
}

QVariant CheatListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kCheatColumns) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return Text(resources::kStrCheatColumnDescription + static_cast<std::uint32_t>(section));
}

int CheatListModel::RowOf(std::int32_t itemKey) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].itemKey == itemKey) return static_cast<int>(i);
  }
  return -1;
}

void CheatListModel::Reload() {
  std::vector<CheatRow> rows = CheatRows(set_);
  const bool sameRows = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                   [](const CheatRow& a, const CheatRow& b) { return a.itemKey == b.itemKey; });
  if (sameRows) {
    // The same options with new texts: the rows and their selection stay.
    rows_ = std::move(rows);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kCheatColumns - 1));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

}  // namespace qz::app
