#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace ardeva {

// One running program per program directory: a second start asks the first to come forward and
// ends. Two installations (or tests, each with its own directory) do not block each other.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& programDirectory, QObject* parent = nullptr);
  // True when this is the first program of the directory; otherwise the first has been told.
  bool claim();

 signals:
  void activationRequested();

 private:
  QString name_;
  QLocalServer* server_ = nullptr;
};

}  // namespace ardeva
