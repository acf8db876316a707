#pragma once

#include "admin/verification.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

namespace ardeva {

// The rows of a repaired table as its file holds them, every value editable; what is typed is
// handed to `post`, which writes it (and then replaces the row) or refuses it. Nothing is shown
// while no table is open.
class RawRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Post = std::function<bool(int row, int column, const QString& text)>;
  explicit RawRowsModel(Post post, QObject* parent = nullptr);

  void open(admin::RawRows rows);
  void close();
  bool isOpen() const { return open_; }
  const admin::RawRows& rows() const { return rows_; }
  void replaceRow(int row, admin::RawRow values);
  void removeRow(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  Post post_;
  admin::RawRows rows_;
  bool open_ = false;
};

// The editor of a raw value: the text as it is typed, which the store takes or refuses. An edit in
// progress can be posted from outside the grid, as when another table is chosen.
class RawValueDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // Hands the value being typed to the model and closes the editor; nothing when none is open.
  void postPendingEdit();

 private:
  mutable QPointer<QWidget> editor_;
};

}  // namespace ardeva
