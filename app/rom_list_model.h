// The ROM list as a Qt table model. The core's RomList owns the entries; the model only shows
// them: the row image and the six columns (the cheat state in column 5, "Golden Finger"), and
// the ROM database's verdict of each file row in column 6. Edits go through the view's
// in-place editors straight to the RomList, then RefreshRow.
#pragma once

#include <filesystem>
#include <memory>

#include <QAbstractTableModel>
#include <QIcon>

#include "qz/dat/match.h"
#include "qz/jobs/rom_list.h"
#include "qz/link/cart_link.h"

namespace qz::app {

// The manager's own column: "Verified" (or Bad dump, Differs, Unknown) for a file row whose
// image the ROM database knows, with the whole verdict as its tool tip; empty for the games on
// the cartridge and without a database.
inline constexpr int kColumnDatabase = 6;
inline constexpr int kListColumns = 7;

class RomListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  RomListModel(RomList& list, const CartLink& link, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Shows row `row` anew from its entry; -1 shows every row anew (rows added or removed).
  void RefreshRow(int row);
  // The column titles changed (a language switch).
  void RetitleColumns();

  // The ROM database the file rows are checked against; an empty path: none. A database that
  // cannot be used leaves the one before in place and fails with the sentence that says why.
  Status SetRomDatabase(const std::filesystem::path& file);
  bool HasRomDatabase() const { return checker_ != nullptr; }

 private:
  RomList& list_;
  const CartLink& link_;
  QIcon rowImages_[2];
  std::unique_ptr<dat::DumpChecker> checker_;
};

}  // namespace qz::app
