#pragma once

#include "platform/file.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace ardeva::test {

// What a power cut may leave of a data directory while a piece of work runs in it, built from what
// reached its files (platform::FileEvent), as crash-consistency checkers such as ALICE and
// CrashMonkey build it:
// - of each file, every write and truncation up to its last flush, then any subset of the later
//   ones, in any order, the last of them maybe torn at a sector of 512 bytes;
// - of the folder, every file made, renamed or removed up to the folder's last flush, then the
//   later ones up to any point.
// A file's contents belong to the file, whatever name it has when they reach the disk.
class PowerCuts {
 public:
  // From now on, what reaches the files of `directory` is recorded; the directory as it is now is
  // where every state starts. One recording at a time.
  explicit PowerCuts(const QString& directory);
  ~PowerCuts();
  PowerCuts(const PowerCuts&) = delete;
  PowerCuts& operator=(const PowerCuts&) = delete;

  // The work has told the user that `what` is stored: a state cut after now must hold it.
  void reported(const QString& what);
  void stop();
  qsizetype eventCount() const { return events_.size(); }
  // The contents the file `name` had, each whole, as the work went without a power cut.
  QList<QByteArray> versionsOf(const QString& name) const;

  // Why a state does not hold (empty when it does), `reported` being what was reported before the
  // cut; `rows` gets the count of rows the program sees in each table, by file name.
  using Check =
      std::function<QString(const QString& folder, const QStringList& reported, QMap<QString, qint64>& rows)>;
  struct Outcome {
    int tried = 0;
    int failed = 0;
    QStringList failures;  // the first few, with the state's cut
  };
  // Whether the states honour the flushes, or are those a store that flushed nothing could leave.
  enum class Flushes { Honoured, Ignored };
  // Builds `states` states at random from `seed`, each in a folder of its own, and checks each as
  // the next workstation finds it; python3-dbfread then counts the rows of every table of every
  // state, which must be the count the program saw.
  Outcome replay(int states, unsigned seed, const Check& check, Flushes flushes = Flushes::Honoured) const;

 private:
  static void watch(const platform::FileEvent& event);
  QString nameOf(const QString& path) const;

  QString directory_;
  QMap<QString, QByteArray> start_;          // every file of the directory when the recording began
  std::vector<platform::FileEvent> events_;  // those of the directory, paths made file names
  std::vector<std::pair<qsizetype, QString>> reported_;  // after how many events, what
};

}  // namespace ardeva::test
