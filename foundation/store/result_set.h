#pragma once

#include "base/fixed_point.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ardeva::store {

// One row of a result, its fields reached by column name (letter case ignored).
class Record {
 public:
  std::optional<int> findField(const QString& name) const;  // nothing when the column is absent
  int columnCount() const { return int(columns_->names.size()); }
  QString columnName(int column) const { return columns_->names.at(column); }
  // Decimals of a DECIMAL column, -1 when the column is not one.
  int scale(int column) const { return columns_->scales.at(size_t(column)); }

  QVariant value(int column) const;
  QVariant value(const QString& name) const;  // throws StoreError when the column is absent
  bool isNull(const QString& name) const { return value(name).isNull(); }
  QString text(const QString& name) const;    // NULL reads as ""
  qint64 integer(const QString& name) const;  // NULL reads as 0
  Fixed fixed(const QString& name) const;     // NULL reads as 0
  QDate date(const QString& name) const;      // NULL reads as an invalid date

 protected:
  struct Columns {
    QStringList names;
    std::vector<int> scales;
    QHash<QString, int> byName;  // upper case
  };
  int columnIndex(const QString& name) const;

  std::shared_ptr<const Columns> columns_;
  const QVariantList* values_ = nullptr;

  friend class Database;
  friend class ResultSet;
};

// The rows of a SELECT, held in memory, with a current row (the Record it is) that moves over the
// rows the filter lets through.
class ResultSet : public Record {
 public:
  int recordCount() const { return int(visible_.size()); }
  bool isEmpty() const { return visible_.empty(); }
  bool eof() const { return position_ >= int(visible_.size()); }
  bool bof() const { return position_ <= 0; }
  void first() { moveTo(0); }
  void last() { moveTo(int(visible_.size()) - 1); }
  void next() { moveTo(position_ + 1); }
  void prior() { moveTo(std::max(position_ - 1, 0)); }

  using Bookmark = int;
  Bookmark bookmark() const { return eof() ? -1 : visible_[size_t(position_)]; }
  void gotoBookmark(Bookmark bookmark);

  // Makes the first row whose field equals the value current; false (and no move) when none does.
  bool locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

  // A filter on the client side: only rows it accepts are visited while it is switched on.
  void setFilter(std::function<bool(const Record&)> filter);
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }

 private:
  void moveTo(int position);
  void applyFilter();

  std::vector<QVariantList> rows_;
  std::vector<int> visible_;
  int position_ = 0;
  std::function<bool(const Record&)> filter_;
  bool filtered_ = false;

  friend class Database;
};

}  // namespace ardeva::store
