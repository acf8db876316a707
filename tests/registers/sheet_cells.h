#pragma once

#include "support/sheet_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

// The cells of a spreadsheet that the registers' tests compare, row by row.
namespace ardeva::test {

inline const QJsonValue _ = QJsonValue::Null;

// "A1", "BZ7": the name of the cell.
inline QString cellName(int row, int column) {
  QString letters;
  for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
  return letters + QString::number(row);
}

// The values of a row from column 1 to `last`, null where nothing is written, as compact JSON so
// that a failure shows them.
inline std::string rowOf(const QJsonObject& cells, int row, int last) {
  QJsonArray values;
  for (int c = 1; c <= last; ++c) values << cells[cellName(row, c)].toObject()["value"];
  return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}
inline std::string rowOf(QJsonArray values, int last) {
  while (values.size() < last) values << _;
  return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}

// A row's expected values from column 1 on, and the sheet's, compared up to `last`.
struct SheetRow {
  int row;
  QJsonArray values;
};
inline void expectRows(const QJsonObject& cells, std::initializer_list<SheetRow> rows, int last) {
  for (const SheetRow& r : rows)
    EXPECT_EQ(rowOf(cells, r.row, last), rowOf(r.values, last)) << "row " << r.row;
}

}  // namespace ardeva::test
