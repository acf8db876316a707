/*
 * Reads the fields of rows held in memory and moves a current row over them. A filter change
 * rebuilds visible_, a list of indexes into rows_, and movement, search and bookmarks work on that
 * list. moveTo keeps position_ and values_ in step, so the readers by name find their column in
 * columns_ and then the row through values_.
 */
#include "store/result_set.h"

#include "store/store_error.h"

namespace ardeva::store {

namespace {

Fixed fixedOf(const QVariant& v) {
  return Fixed::fromVariant(v).value_or(Fixed());
}

}  // namespace

std::optional<int> Record::findField(const QString& name) const {
  auto found = columns_->byName.constFind(name);  // callers mostly write the names in upper case
  if (found == columns_->byName.constEnd()) found = columns_->byName.constFind(name.toUpper());
  if (found == columns_->byName.constEnd()) return std::nullopt;
  return found.value();
}

int Record::columnIndex(const QString& name) const {
  auto index = findField(name);
  if (!index) throw StoreError(QStringLiteral("Coloana %1 nu exista in rezultat.").arg(name));
  return *index;
}

QVariant Record::value(int column) const {
  if (!values_) throw StoreError(QStringLiteral("Nu exista o inregistrare curenta."));
  return values_->at(column);
}

QVariant Record::value(const QString& name) const {
  return value(columnIndex(name));
}

QString Record::text(const QString& name) const {
  QVariant v = value(name);
  if (v.typeId() == QMetaType::Double) {
    // A DECIMAL column prints with its declared decimals; another double gets 15 significant
    // digits, so 0.1 + 0.2 reads 0.3.
    int decimals = scale(columnIndex(name));
    return decimals >= 0 ? fixedOf(v).toString(decimals) : QString::number(v.toDouble(), 'g', 15);
  }
  return v.isNull() ? QString() : v.toString();
}

qint64 Record::integer(const QString& name) const {
  QVariant v = value(name);
  if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
  Fixed f = fixed(name);
  // Integer division drops the fraction towards zero: 2.75 gives 2, -2.75 gives -2.
  return f.units() / Fixed::kOne;
}

Fixed Record::fixed(const QString& name) const {
  return fixedOf(value(name));
}

QDate Record::date(const QString& name) const {
  QVariant v = value(name);
  return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

void ResultSet::moveTo(int position) {
  // The upper limit is the size, one past the last row, which is the end position; an empty list
  // stays at 0, where eof() holds too.
  position_ = std::clamp(position, 0, int(visible_.size()));
  values_ = eof() ? nullptr : &rows_[size_t(visible_[size_t(position_)])];
}

void ResultSet::gotoBookmark(Bookmark bookmark) {
  // A bookmark is an index into rows_, so it outlives a filter change; -1, or a row hidden now,
  // moves nothing.
  auto found = std::find(visible_.begin(), visible_.end(), bookmark);
  if (found != visible_.end()) moveTo(int(found - visible_.begin()));
}

bool ResultSet::locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs) {
  int column = columnIndex(field);
  // A text in the column is compared as text even when the value sought is a number.
  bool numeric = value.typeId() != QMetaType::QString;
  for (size_t i = 0; i < visible_.size(); ++i) {
    const QVariant& v = rows_[size_t(visible_[i])].at(column);
    bool equal = numeric && !v.isNull() && v.typeId() != QMetaType::QString
                     ? QVariant::compare(v, value) == QPartialOrdering::Equivalent
                     : !v.isNull() && v.toString().compare(value.toString(), cs) == 0;
    if (equal) {
      moveTo(int(i));
      return true;
    }
  }
  return false;
}

void ResultSet::setFilter(std::function<bool(const Record&)> filter) {
  filter_ = std::move(filter);
  applyFilter();
}

void ResultSet::setFiltered(bool on) {
  filtered_ = on;
  applyFilter();
}

void ResultSet::applyFilter() {
  visible_.clear();
  Record probe;
  probe.columns_ = columns_;
  for (size_t i = 0; i < rows_.size(); ++i) {
    probe.values_ = &rows_[i];
    if (!filtered_ || !filter_ || filter_(probe)) visible_.push_back(int(i));
  }
  moveTo(0);
}

}  // namespace ardeva::store
