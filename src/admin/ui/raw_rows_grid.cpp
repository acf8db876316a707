/*
 * Shows the raw rows of one table and leaves the writing of typed values to its owner. An edit
 * goes from the delegate's line edit through the view to setData(), which only calls post_; the
 * owner then calls replaceRow() if the value was accepted. The delegate remembers its open editor
 * so that postPendingEdit() can commit it early, which has to happen before open() or close()
 * resets the rows.
 */
#include "admin/ui/raw_rows_grid.h"

#include <QLineEdit>

namespace ardeva {

RawRowsModel::RawRowsModel(Post post, QObject* parent)
    : QAbstractTableModel(parent), post_(std::move(post)) {}

void RawRowsModel::open(admin::RawRows rows) {
  beginResetModel();
  rows_ = std::move(rows);
  open_ = true;
  endResetModel();
}

void RawRowsModel::close() {
  beginResetModel();
  // With neither rows nor columns left, the view has nothing to show.
  rows_ = {};
  open_ = false;
  endResetModel();
}

void RawRowsModel::replaceRow(int row, admin::RawRow values) {
  rows_.rows.at(size_t(row)) = std::move(values);
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RawRowsModel::removeRow(int row) {
  beginRemoveRows({}, row, row);
  rows_.rows.erase(rows_.rows.begin() + row);
  endRemoveRows();
}

int RawRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.rows.size());
}

int RawRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.columns.size());
}

QVariant RawRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return rows_.rows.at(size_t(index.row())).values.at(index.column());
}

QVariant RawRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return orientation == Qt::Horizontal ? QVariant(rows_.columns.at(section))
                                       : QVariant(rows_.rows.at(size_t(section)).record);
}

Qt::ItemFlags RawRowsModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool RawRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  // rows_ is untouched here, so a refused value leaves the old one showing.
  return post_(index.row(), index.column(), value.toString());
}

QWidget* RawValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName("RawValueEditor");
  editor_ = editor;
  return editor;
}

void RawValueDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // An editor can be destroyed after another has been opened; only the remembered one is
  // forgotten.
  if (editor == editor_) editor_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

void RawValueDelegate::postPendingEdit() {
  QWidget* editor = editor_;
  if (!editor) return;
  // Forgotten before the commit, so a call made while the value is being posted finds nothing to
  // post a second time.
  editor_ = nullptr;
  emit commitData(editor);
  emit closeEditor(editor, NoHint);
}

}  // namespace ardeva
