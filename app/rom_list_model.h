// The ROM list as a Qt table model. The core's RomList owns the entries; the model only shows
// them: the row image and the six columns (the cheat state in column 5, "Golden Finger").
// Edits go through the view's in-place editors straight to the RomList, then RefreshRow.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "qz/jobs/rom_list.h"
#include "qz/link/device_session.h"

namespace qz::app {

inline constexpr int kListColumns = 6;

class RomListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  RomListModel(RomList& list, const DeviceSession& session, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Shows row `row` anew from its entry; -1 shows every row anew (rows added or removed).
  void RefreshRow(int row);
  // The column titles changed (a language switch).
  void RetitleColumns();

 private:
  RomList& list_;
  const DeviceSession& session_;
  QIcon rowImages_[2];
};

}  // namespace qz::app
