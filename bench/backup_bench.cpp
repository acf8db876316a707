// backup_bench: the backup of a data directory of about 150 MB against gzip -9 of the same files.
//
// The data directory holds the tables of a new database and a Datorii of 480,000 rows. The backup
// is timed as the user waits for it (the archive written, then read back and compared with the
// files); gzip -9 compresses the same files one by one. Prints a table, then `ratio backup VALUE`
// (backup time divided by gzip time).

#include "admin/backup.h"
#include "core/database_setup.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "sample_debts.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kRows = 480'000;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void fill(const QString& dataDirectory) {
  ardeva::store::Database db(dataDirectory);
  ardeva::SettingsFile settings(dataDirectory);
  ardeva::createMissingTables(db, settings);
  bench::Assessment data = bench::assessment(kRows, 2009);
  QStringList names;
  for (const auto& c : bench::datoriiColumns()) names << c.name;
  QString sql = QStringLiteral("INSERT INTO Datorii (%1) VALUES (%2)")
                    .arg(names.join(", "), QStringList(names.size(), "?").join(", "));
  ardeva::store::Transaction t(db);
  for (const QVariantList& row : data.rows) db.exec(sql, row);
  t.commit();
}

double backUp(const QString& dataDirectory, const QString& archive) {
  ardeva::SilentProgress progress;
  auto start = std::chrono::steady_clock::now();
  ardeva::admin::backUp(dataDirectory, archive, progress);
  return millisecondsSince(start);
}

double gzipEach(const QString& dataDirectory, const QString& outputDirectory) {
  auto start = std::chrono::steady_clock::now();
  for (const QString& file : ardeva::admin::backupFiles(dataDirectory)) {
    QProcess gzip;
    gzip.setStandardOutputFile(QDir(outputDirectory).filePath(file + ".gz"));
    gzip.start("gzip", {"-9", "-c", QDir(dataDirectory).filePath(file)});
    if (!gzip.waitForFinished(-1) || gzip.exitCode() != 0) throw std::runtime_error("gzip failed");
  }
  return millisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir data, out;
  fill(data.path());
  qint64 bytes = 0;
  for (const QString& f : ardeva::admin::backupFiles(data.path()))
    bytes += QFileInfo(QDir(data.path()).filePath(f)).size();

  double ms[2] = {};
  const char* names[] = {"backup/store", "backup/gzip -9"};
  for (int side = 0; side < 2; ++side) {
    benchmark::RegisterBenchmark(names[side],
                                 [&, side](benchmark::State& state) {
                                   for (auto _ : state) {
                                     ms[side] = side == 0 ? backUp(data.path(), out.filePath("copie.a09"))
                                                          : gzipEach(data.path(), out.path());
                                     state.SetIterationTime(ms[side] / 1000);
                                   }
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\ndata directory: %.1f MB, archive: %.1f MB\n", double(bytes) / 1e6,
              double(QFileInfo(out.filePath("copie.a09")).size()) / 1e6);
  std::printf("%-52s %10.1f ms\n", "backup (written, read back and compared)", ms[0]);
  std::printf("%-52s %10.1f ms\n", "gzip -9 of the same files", ms[1]);
  std::printf("\nratio backup %.2f\n", ms[0] / ms[1]);
  return 0;
}
