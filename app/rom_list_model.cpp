#include "rom_list_model.h"

#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "qz/rom/rom_entry.h"
#include "texts.h"
#include "toolbar_images.h"

namespace qz::app {

RomListModel::RomListModel(RomList& list, const CartLink& link, QObject* parent)
    : QAbstractTableModel(parent), list_(list), link_(link), rowImages_{RowImage(0), RowImage(1)} {}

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
  if (index.column() == kColumnDatabase) {
    if (checker_ == nullptr || entry.onCard || entry.path.empty()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    Result<dat::DumpChecker::Checked> checked =
        checker_->Check(entry.path, {entry.fileName, entry.title}, kMaxImageFileSize);
    if (!checked) return role == Qt::ToolTipRole ? QString::fromStdString(checked.message()) : QVariant();
    return QString::fromStdString(role == Qt::DisplayRole
                                      ? dat::VerdictMark(checked->match.verdict)
                                      : dat::VerdictText(checked->match, checked->checksums));
  }
  if (role == Qt::DisplayRole && index.column() != kColumnIcon) {
    return QString::fromStdString(RowText(entry, index.column(), link_.cartSignature()));
  }
  return {};
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == kColumnDatabase) return Text(resources::kStrDatColumn);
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

Status RomListModel::SetRomDatabase(const std::filesystem::path& file) {
  if (file.empty()) {
    checker_.reset();
  } else {
    Result<dat::RomDatabase> database = dat::LoadRomDatabase(file);
    if (!database) return Status::Fail(database.message());
    checker_ = std::make_unique<dat::DumpChecker>(
        std::make_shared<const dat::RomDatabase>(std::move(*database)));
  }
  if (rowCount() > 0) emit dataChanged(index(0, kColumnDatabase), index(rowCount() - 1, kColumnDatabase));
  return Status::Ok();
}

void RomListModel::RetitleColumns() {
  emit headerDataChanged(Qt::Horizontal, 0, kListColumns - 1);
  // The cheat state column shows texts of the table too.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kListColumns - 1));
}

}  // namespace qz::app
