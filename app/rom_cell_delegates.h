// The in-place editors of the ROM list, one item delegate per editable column: the file (a
// path and a Browse button), the title and the save size. The view opens an editor where the
// user clicks (ClientView::BeginEdit); Qt keeps it over its cell through scrolling, column
// resizes and rows coming and going. A delegate fills its editor from the model's typed value
// (Qt::EditRole) and hands the edited value back through setData, which the model checks.
//
// An editor commits as the list's editors always have: at once on Enter in it or a choice in
// the save-size combo, or when the view ends the edit (a click elsewhere, Enter in the list,
// a command). Qt's own key and focus rules for editors are not used: they commit only later,
// from the event loop, commit and close the editor when it loses the focus (the Browse
// button's file dialog takes it), and drop the text on Escape.
#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace qz::app {

// Object names of the editors' controls: their resource ids.
inline constexpr int kFileEditId = 33024;
inline constexpr int kBrowseButtonId = 33025;
inline constexpr int kSaveSizeComboId = 33026;
inline constexpr int kTitleEditId = 33028;

// What the three delegates share: the editor covers its cell less a pixel above and below,
// and Enter commits it at once; no other key and no loss of the focus does.
class RomCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  // The view installs the delegate on each editor it opens.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The file column's editor: the image file's path and a Browse button beside it ("...", a
// fifth of the width). Its path is what the delegate exchanges with the model's edit role.
class FileNameEditor : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString path READ path WRITE setPath USER true)

 public:
  explicit FileNameEditor(QWidget* parent);
  QString path() const;
  void setPath(const QString& path);
  QLineEdit& edit() { return *edit_; }
  QPushButton& browseButton() { return *browse_; }

 private:
  QLineEdit* edit_;
  QPushButton* browse_;
};

// The save size's editor: the sizes the model takes ("0K" to "1024K"), by their save units,
// which it exchanges with the model's edit role (not the text the cell shows).
class SaveSizeCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(uint units READ units WRITE setUnits USER true)

 public:
  explicit SaveSizeCombo(QWidget* parent);
  uint units() const { return static_cast<uint>(currentIndex()); }
  // Units past the last choice choose the last.
  void setUnits(uint units);
};

// The delegates fill their editors from the model's edit role and hand the edited value back
// through setData, by the editors' user property (Qt's way: QLineEdit's text, the path, the
// save units).
class FileNameDelegate : public RomCellDelegate {
  Q_OBJECT

 public:
  using RomCellDelegate::RomCellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 signals:
  // The Browse button of `editor` was clicked: the view asks for a file and puts its path
  // into the editor (Enter or a click elsewhere then commits it).
  void browseRequested(FileNameEditor* editor) const;
};

class TitleDelegate : public RomCellDelegate {
  Q_OBJECT

 public:
  using RomCellDelegate::RomCellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

// A choice in the combo commits it. The combo covers the whole cell; its list drops down as
// Qt's combos do.
class SaveSizeDelegate : public RomCellDelegate {
  Q_OBJECT

 public:
  using RomCellDelegate::RomCellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

}  // namespace qz::app
