/*
 * Turns lists of fields and query results into CSV on standard output. Every form ends in
 * writeCsvLine, which quotes the fields and adds the line ending.
 */
#include "app/cli/csv.h"

#include "app/cli/console.h"

namespace ardeva::cli {

namespace {

// Quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
    return text;
  QString s = text;
  // Quotes inside are doubled before the outer ones are added: a"b becomes "a""b".
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

}  // namespace

void writeCsvLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& f : fields) quoted << csvField(f);
  write(stdout, quoted.join(u',') + QStringLiteral("\r\n"));
}

void writeCsv(store::ResultSet& rows) {
  QStringList header;
  for (int i = 0; i < rows.columnCount(); ++i) header << rows.columnName(i);
  writeCsvLine(header);
  // Without rows the header line is still printed.
  for (rows.first(); !rows.eof(); rows.next()) {
    QStringList line;
    for (int i = 0; i < rows.columnCount(); ++i) line << rows.text(rows.columnName(i));
    writeCsvLine(line);
  }
}

void writeCsv(const QString& name, store::ResultSet rows) {
  writeCsvLine({name});
  writeCsv(rows);
}

}  // namespace ardeva::cli
