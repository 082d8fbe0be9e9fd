// The rows of the cheat list dialog as a Qt table model: one row per present option of a set,
// in group and option order, each with its item key. The set stays the owner; Reload shows
// it anew after every change the dialog makes.
#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>

#include "qz/cheats/cheat_edit.h"

namespace qz::app {

inline constexpr int kCheatColumns = 5;  // Description, Option, Address, Data, Enable

class CheatListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CheatListModel(const GoldFingerSet& set, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The item key of a row (group index × 65,536 + option index).
  std::int32_t itemKey(int row) const { return rows_[static_cast<std::size_t>(row)].itemKey; }
  // The row showing `itemKey`, -1 for none.
  int RowOf(std::int32_t itemKey) const;
  // Shows the set anew.
  void Reload();

 private:
  const GoldFingerSet& set_;
  std::vector<CheatRow> rows_;
};

}  // namespace qz::app
