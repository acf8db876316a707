/*
 * Presents one grid of a payment as a table without keeping a copy of its rows: row counts and
 * paid amounts are asked of the Payment at each call, the other cells of the columns' own
 * functions. A typed amount leaves through amountTyped, and whoever changes the payment must then
 * call rowChanged() or reload() for the views to follow. The Payment is held by reference and must
 * outlive the model.
 */
#include "collection/ui/working_grid.h"

#include "collection/payment.h"
#include "core/edition.h"
#include "core/ui/number_validator.h"

#include <QDate>
#include <QLineEdit>

namespace ardeva {

namespace {

// ACHITAT is DECIMAL(6,0): six characters with the sign.
constexpr int kAmountLength = 6;

}  // namespace

WorkingGridModel::WorkingGridModel(const collection::Payment& payment, collection::Grid grid,
                                   std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), payment_(payment), grid_(grid), columns_(std::move(columns)) {}

// The empty reset makes attached views forget their row count and selection and ask for everything
// again. It is needed when lines appear or vanish, which rowChanged() cannot announce.
void WorkingGridModel::reload() {
  beginResetModel();
  endResetModel();
}

void WorkingGridModel::rowChanged(int row) {
  emit dataChanged(index(row, 0), index(row, paidColumn()));
}

int WorkingGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : payment_.rowCount(grid_);
}

int WorkingGridModel::columnCount(const QModelIndex& parent) const {
  // The extra column is the paid one, placed last: with 4 given columns it has index 4 and the
  // count is 5.
  return parent.isValid() ? 0 : int(columns_.size()) + 1;
}

QVariant WorkingGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  bool paid = index.column() == paidColumn();
  QVariant value = paid ? QVariant(payment_.paid(grid_, index.row()))
                        : columns_[size_t(index.column())].value(index.row());
  // A column function must return its amounts as qint64; a plain int would still be displayed, but
  // aligned left like text.
  bool number = value.typeId() == QMetaType::LongLong;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // The editor receives this same text, so it opens empty on a line with nothing paid.
      if (paid)
        return value.toLongLong() == 0 ? QString() : QString::number(value.toLongLong());  // format "#"
      if (value.typeId() == QMetaType::QDate) return value.toDate().toString(edition::kDateFormat);
      return number ? QString::number(value.toLongLong()) : value.toString();
    case Qt::TextAlignmentRole:
      return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
      if (paid) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return {};
  }
}

QVariant WorkingGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == paidColumn() ? QStringLiteral("ACHITA") : columns_[size_t(section)].caption;
}

Qt::ItemFlags WorkingGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  return index.column() == paidColumn() ? f | Qt::ItemIsEditable : f;
}

// True means only that the amount was passed on. The cell shows whatever the payment holds
// afterwards, which need not be the number typed.
bool WorkingGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != paidColumn()) return false;
  emit amountTyped(index.row(), value.toString().toLongLong());  // empty, or a lone sign, is 0
  return true;
}

QWidget* AmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName("AmountEditor");
  editor->setMaxLength(kAmountLength);
  editor->setValidator(
      new NumberValidator(kAmountLength, 0, true, editor));  // whole lei, a separator refused
  editor->setAlignment(Qt::AlignRight);
  return editor;
}

}  // namespace ardeva
