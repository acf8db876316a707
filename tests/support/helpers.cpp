/*
 * Runs outside programs, reads and writes whole files, and makes a chosen store write fail, for
 * the tests to build on. Failures here are recorded with GoogleTest rather than thrown, so a
 * helper that returns a value still returns one afterwards, and callers carry on with it. The
 * write hook outlasts the call that sets it, so a test arming it ends with failTableWrite(0).
 */
#include "support/helpers.h"

#include "platform/file.h"
#include "store/database.h"
#include "store/journal.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace ardeva::test {

ProcessResult run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  ProcessResult r;
  // Also false when the program could not start; the result then keeps its exit code of -1 and
  // empty output.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "did not finish: " << program.toStdString() << " " << p.errorString().toStdString();
    p.kill();
    p.waitForFinished();
    return r;
  }
  // A crash has no meaningful exit code, so it counts as -1.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) {
  auto p = std::make_unique<QProcess>();
  p->start(program, arguments);
  EXPECT_TRUE(p->waitForStarted()) << program.toStdString();
  return p;
}

void finish(QProcess& p) {
  // Leaves the function on a timeout, so the exit code of a running program is not read.
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QByteArray runDbfread(const QString& script, const QString& dbfPath) {
  // Debian's interpreter: a python3 earlier on PATH may not see the python3-dbfread package.
  ProcessResult r = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, dbfPath});
  EXPECT_EQ(r.exitCode, 0) << "python3-dbfread failed (is it installed?): " << r.err.toStdString();
  return r.out;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // An ASSERT cannot be used in a function returning a value; an unopened file reads as empty.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QStringList rows(store::Database& db, const QString& sql, const QVariantList& parameters) {
  QStringList out;
  for (store::ResultSet r = db.query(sql, parameters); !r.eof(); r.next()) {
    QStringList fields;
    for (int i = 0; i < r.columnCount(); ++i) fields << r.text(r.columnName(i));
    out << fields.join(u'|');
  }
  return out;
}

QMap<QString, QByteArray> tableFiles(const QString& directory) {
  QMap<QString, QByteArray> all;
  for (const QString& f : QDir(directory).entryList({"*.dbf", "*.DBF"}, QDir::Files))
    all.insert(f, readFile(QDir(directory).filePath(f)));
  return all;
}

namespace {
int writesLeft = 0;
}

void failTableWrite(int k) {
  writesLeft = k;
  if (k == 0) return platform::setWriteHook(nullptr);
  platform::setWriteHook([](const QString& path) {
    bool table = path.endsWith(".dbf", Qt::CaseInsensitive) || path.endsWith(".jrn");
    // Other files pass uncounted. With k = 3 the counter goes 2, 1, 0: the third write fails, and
    // later ones pass as it turns negative, so a rollback can still write.
    return !table || --writesLeft != 0;
  });
}

bool journalLeft(const QString& directory) {
  platform::File reader;
  return store::Journal::isHot(directory, reader, nullptr);
}

}  // namespace ardeva::test
