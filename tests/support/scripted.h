#pragma once

#include "core/messages.h"
#include "core/startup.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <vector>

namespace ardeva::test {

// Messages that record what was shown and answer as the test says (Renunt when told nothing).
class ScriptedMessages : public Messages {
 public:
  struct Shown {
    QString title;
    QString text;
    MessageKind kind;
    int buttons;
  };

  void answer(int a) { answers_.push_back(a); }
  int show(const QString& title, const QString& text, MessageKind kind, int buttons) override {
    shown.push_back({title, text, kind, buttons});
    if (answers_.empty()) return answer::Renunt;
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  QStringList titles() const {
    QStringList t;
    for (const Shown& s : shown) t << s.title;
    return t;
  }

  std::vector<Shown> shown;

 private:
  std::deque<int> answers_;
};

// A progress that remembers what it was told.
class RecordedProgress : public Progress {
 public:
  void show() override { shown = true; }
  void hide() override { shown = false; }
  void setDescription(const QString& text) override { description = text; }
  void setMaximum(int maximum) override { this->maximum = maximum; }
  void setPosition(int position) override { positions.push_back(position); }
  bool shown = false;
  QString description;
  int maximum = 0;
  std::vector<int> positions;
};

// A start-up observer that remembers the status lines and the progress made.
class RecordingObserver : public StartupObserver {
 public:
  void status(const QString& text) override { statuses << text; }
  void advance(int steps) override { progress += steps; }
  void rows(qint64 done, qint64 total) override { rowSteps.push_back({done, total}); }
  QStringList statuses;
  int progress = 0;
  std::vector<std::pair<qint64, qint64>> rowSteps;  // done, total
};

// The program's registry key moved into a folder of the test's own for as long as it lives.
class RegistrySandbox {
 public:
  RegistrySandbox();
  ~RegistrySandbox();

 private:
  QTemporaryDir dir_;
};

}  // namespace ardeva::test
