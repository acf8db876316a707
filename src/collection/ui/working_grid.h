#pragma once

#include "collection/dues.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

namespace ardeva {

namespace collection {
class Payment;
}

// The lines of one grid of the cash desk: the columns given, then "ACHITA", the amount paid on
// the line, shown empty when it is 0 and the only value that can be typed. What is typed is
// handed to the window, which posts it.
class WorkingGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Column {
    QString caption;
    std::function<QVariant(int row)> value;  // text, whole lei or a date
  };
  WorkingGridModel(const collection::Payment& payment, collection::Grid grid, std::vector<Column> columns,
                   QObject* parent = nullptr);

  collection::Grid grid() const { return grid_; }
  int paidColumn() const { return int(columns_.size()); }
  // The lines as the working set holds them now.
  void reload();
  void rowChanged(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  void amountTyped(int row, qint64 amount);

 private:
  const collection::Payment& payment_;
  collection::Grid grid_;
  std::vector<Column> columns_;
};

// The editor of an amount paid: whole lei, a minus sign allowed, as many characters as ACHITAT holds.
class AmountDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

}  // namespace ardeva
