#pragma once

#include "store/result_set.h"

#include <QStringList>

// Standard output as CSV: RFC 4180 quoting, UTF-8, every line ending in CRLF.
namespace ardeva::cli {

void writeCsvLine(const QStringList& fields);
// A header line of the column names, then a line a row; NULL as an empty field.
void writeCsv(store::ResultSet& rows);
// A line with the name, then the rows as above.
void writeCsv(const QString& name, store::ResultSet rows);

}  // namespace ardeva::cli
