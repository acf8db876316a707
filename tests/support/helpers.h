#pragma once

#include "base/error.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QProcess;

namespace ardeva::store {
class Database;
}

namespace ardeva::test {

struct ProcessResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs a program to its end (at most a minute).
ProcessResult run(const QString& program, const QStringList& arguments);
// Starts a program that runs beside the test, and waits for it to end well (at most two minutes).
std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments);
void finish(QProcess& process);

// Runs a python3-dbfread script (given the file path as sys.argv[1]) and returns what it printed.
// Fails the test when Debian's python3 or dbfread is missing.
QByteArray runDbfread(const QString& script, const QString& dbfPath);

// The message of the error that `call` throws, where the text is the behaviour; a test failure (and
// an empty text) when it throws none.
template <typename Call>
QString errorOf(Call&& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.message();
  }
  ADD_FAILURE() << "no error was thrown";
  return QString();
}

// The rows a query gives, each its fields joined by "|".
QStringList rows(store::Database& db, const QString& sql, const QVariantList& parameters = {});
// Every table file of a data directory, byte for byte.
QMap<QString, QByteArray> tableFiles(const QString& directory);
// From now on the k-th write to a table file or the journal fails, as on a full disk; 0: none does.
void failTableWrite(int k);
// Whether the store's journal in the directory still holds a commit to roll back.
bool journalLeft(const QString& directory);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace ardeva::test
