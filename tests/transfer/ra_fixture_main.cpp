// ra_fixture FILE.ra [YEAR]: writes the sample agricultural register of the tests (of this year,
// or of YEAR) as a backup, to try the import on by hand.

#include "base/error.h"
#include "transfer/ra_fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, "Usage: ra_fixture FILE.ra [YEAR]\n");
    return 2;
  }
  const int year = args.size() > 2 ? args.at(2).toInt() : QDate::currentDate().year();
  try {
    ardeva::test::ra::pack(ardeva::test::ra::sample(year), args.at(1));
  } catch (const ardeva::Error& e) {
    std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
