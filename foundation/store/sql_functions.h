#pragma once

#include <QString>

struct sqlite3;

namespace ardeva::store {

// Functions the connection needs beyond SQLite's own:
// - upper(), lower() and LIKE that know the Romanian letters (SQLite folds ASCII only);
// - AS_NUMBER(x): x as a number, NULL when x is not entirely a number ("12A", blank).
// - the collation ROMANIAN, for the lists the clerks read: ă after a, â after ă, î after i, ș
//   after s, ț after t, letter case ignored (ORDER BY NUMEP COLLATE ROMANIAN).
void registerSqlFunctions(sqlite3* db);

// The collation ROMANIAN for code that orders texts in memory: below 0 when a comes first, 0 when
// the two are equal in it, above 0 otherwise.
int compareRomanian(const QString& a, const QString& b);

// CAST(column AS FLOAT) reads a text that is not a number as NULL, as the roll number needs
// (SQLite's own cast would give 0 or the leading digits): such casts become AS_NUMBER(column).
QString rewriteNumericCasts(const QString& sql);

// The length to give SQLite with a text that has its terminating zero: -1, so that SQLite keeps the
// zero (given by length alone, its copy has none, and the first reader of the value as a C string
// copies it again), or the size when a zero byte inside must be counted.
int sqliteTextLength(const char* terminated, size_t size);

// Text as the tables keep it: the cedilla letters ş ţ Ş Ţ become the comma-below letters, the only
// form the store reads back.
QString normalizedText(const QString& text);

}  // namespace ardeva::store
