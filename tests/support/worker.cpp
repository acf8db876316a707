// A second process on a data directory, for the tests of several workstations:
//   worker append DIR TABLE FIRST COUNT    rows ID = FIRST.., one statement each
//   worker increment DIR TABLE COUNT       adds 1 to N of the row with ID 0, COUNT times
//   worker churn DIR TABLE                 appends and updates in transactions until killed
//   worker counter DIR SECTION KEY COUNT   takes COUNT numbers of a settings counter, one a line
//   worker repeat DIR COUNT STATEMENT      runs the statement COUNT times
//   worker reopening DIR TABLE FIRST COUNT as append, each row through a new connection
//   worker commit DIR K                    one transaction over the tables A, B and C (see
//                                          MultiProcessTest), the process ending at its K-th write
//   worker hold DIR MS                     holds a write transaction on T open for MS milliseconds
//   worker pairs DIR                       adds 1 to N of every row of A and of C, in one
//                                          transaction at a time, until killed
//   worker dying DIR K STATEMENT           runs the statement, the process ending at its K-th write
//   worker limited DIR MB STATEMENT        opens the directory and runs the statement with at most
//                                          MB megabytes of data more than the process had at start
//   worker import-ra DIR FILE K            the agricultural register import of FILE, answered DA,
//                                          the process ending at its K-th write
//   worker new-year LAST DIR K             the new year of DIR from LAST (all of it taken over), the
//                                          process ending at its K-th write
//   worker startup PROGRAM REGISTRY [SERVER]  the program's start-up on the program directory,
//                                          the registry kept in the folder REGISTRY (its SERVER
//                                          value set first when given); prints each message
//                                          shown as one line "title|text" (CR LF as " / ") and, at
//                                          the end, "started" or "stopped"

#include "admin/administrator_settings.h"
#include "core/edition.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "newyear/new_year.h"
#include "platform/registry.h"
#include "store/database.h"
#include "store/store_error.h"
#include "transfer/ra_import.h"

#include "platform/file.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <cstdio>
#include <cstdlib>

using namespace ardeva::store;

namespace {

int writesLeft = 0;

// Ends the process as a kill would: what was written stays, nothing else happens.
bool dieAtLastWrite(const QString&) {
  if (--writesLeft == 0) std::_Exit(9);
  return true;
}

// Lets the process take at most `bytes` of data (heap and private mappings) beyond what it has.
void limitData(qint64 bytes) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return;
  qint64 data = 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmData:")) data = line.mid(7).trimmed().split(' ').at(0).toLongLong() * 1024;
  rlimit limit{rlim_t(data + bytes), rlim_t(data + bytes)};
  setrlimit(RLIMIT_DATA, &limit);
}

class PrintedMessages : public ardeva::Messages {
 public:
  int show(const QString& title, const QString& text, ardeva::MessageKind, int) override {
    QString line = title + u'|' + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    return ardeva::answer::Renunt;
  }
};

// Says DA to every question.
class AgreeingMessages : public ardeva::Messages {
 public:
  int show(const QString&, const QString&, ardeva::MessageKind, int) override { return ardeva::answer::Da; }
};

class SilentObserver : public ardeva::StartupObserver {
 public:
  void status(const QString&) override {}
  void advance(int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList a = app.arguments();
  try {
    if (a.at(1) == u"counter") {
      ardeva::SettingsFile settings(a.at(2));
      for (int i = 0; i < a.at(5).toInt(); ++i)
        std::printf("%s\n", settings.nextNumber(a.at(3), a.at(4)).toUtf8().constData());
      return 0;
    }
    if (a.at(1) == u"reopening") {
      qint64 first = a.at(4).toLongLong();
      for (qint64 i = 0; i < a.at(5).toLongLong(); ++i)
        Database(a.at(2)).exec(QStringLiteral("INSERT INTO %1 (ID, TAG, N) VALUES (?, ?, 0)").arg(a.at(3)),
                               {first + i, QStringLiteral("proces %1").arg(first)});
      return 0;
    }
    if (a.at(1) == u"startup") {
      for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, a.at(3));
      if (a.size() > 4) ardeva::platform::Registry(ardeva::edition::kRegistryKey).write("SERVER", a.at(4));
      PrintedMessages messages;
      SilentObserver observer;
      bool started = ardeva::runStartup(a.at(2), messages, observer) != nullptr;
      std::printf("%s\n", started ? "started" : "stopped");
      return 0;
    }
    if (a.at(1) == u"new-year") {
      struct : ardeva::Progress {
        void show() override {}
        void hide() override {}
        void setDescription(const QString&) override {}
        void setMaximum(int) override {}
        void setPosition(int) override {}
      } progress;
      writesLeft = a.at(4).toInt();
      ardeva::platform::setWriteHook(dieAtLastWrite);
      ardeva::newyear::initialize(ardeva::newyear::prepare(a.at(2), a.at(3), {}, progress), a.at(3),
                                  progress);
      return 0;
    }
    if (a.at(1) == u"limited") {
      limitData(a.at(3).toLongLong() * 1024 * 1024);
      Database(a.at(2)).exec(a.at(4));
      return 0;
    }
    Database db(a.at(2));
    if (a.at(1) == u"import-ra") {
      ardeva::SettingsFile settings(a.at(2));
      ardeva::admin::AdministratorSettings administrator;
      administrator.load(db, settings);
      AgreeingMessages messages;
      ardeva::SilentProgress progress;
      ardeva::ra_import::Context context{db, settings, administrator, messages, progress};
      writesLeft = a.at(4).toInt();
      ardeva::platform::setWriteHook(dieAtLastWrite);
      return ardeva::ra_import::importFile(context, a.at(3)) ? 0 : 1;
    }
    if (a.at(1) == u"dying") {
      writesLeft = a.at(3).toInt();
      ardeva::platform::setWriteHook(dieAtLastWrite);
      db.exec(a.at(4));
      return 0;
    }
    if (a.at(1) == u"repeat") {
      for (int i = 0; i < a.at(3).toInt(); ++i) db.exec(a.at(4));
      return 0;
    }
    if (a.at(1) == u"commit") {
      writesLeft = a.at(3).toInt();
      ardeva::platform::setWriteHook(dieAtLastWrite);
      Transaction t(db);
      db.exec("UPDATE A SET N = N + 1");
      qint64 round = db.query("SELECT N FROM C").integer("N") + 1;
      for (int i = 0; i < 5; ++i) db.exec("INSERT INTO B (ID, N) VALUES (?, ?)", {round * 10 + i, round});
      db.exec("UPDATE C SET N = N + 1");
      t.commit();
      return 0;
    }
    if (a.at(1) == u"pairs") {
      for (;;) {
        Transaction t(db);
        db.exec("UPDATE A SET N = N + 1");
        db.exec("UPDATE C SET N = N + 1");
        t.commit();
        std::puts("ready");
        std::fflush(stdout);
      }
    }
    if (a.at(1) == u"hold") {
      Transaction t(db);
      db.exec("UPDATE T SET N = N + 1");
      std::puts("holding");
      std::fflush(stdout);
      QThread::msleep(a.at(3).toULong());
      t.commit();
      return 0;
    }
    QString table = a.at(3);
    if (a.at(1) == u"append") {
      qint64 first = a.at(4).toLongLong();
      for (qint64 i = 0; i < a.at(5).toLongLong(); ++i)
        db.exec(QStringLiteral("INSERT INTO %1 (ID, TAG, N) VALUES (?, ?, 0)").arg(table),
                {first + i, QStringLiteral("proces %1").arg(first)});
    } else if (a.at(1) == u"increment") {
      for (int i = 0; i < a.at(4).toInt(); ++i)
        db.exec(QStringLiteral("UPDATE %1 SET N = N + 1 WHERE ID = 0").arg(table));
    } else if (a.at(1) == u"churn") {
      for (qint64 id = 1'000'000 + QCoreApplication::applicationPid() * 10'000;; id += 20) {
        Transaction t(db);
        for (int i = 0; i < 20; ++i)
          db.exec(QStringLiteral("INSERT INTO %1 (ID, TAG, N) VALUES (?, 'churn', ?)").arg(table),
                  {id + i, i});
        db.exec(QStringLiteral("UPDATE %1 SET N = N + 1 WHERE ID = ?").arg(table), {id});
        t.commit();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
      }
    }
    return 0;
  } catch (const ardeva::Error& e) {
    std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
    return 1;
  }
}
