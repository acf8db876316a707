#pragma once

#include <QString>

// How the logic talks to the user: every question, warning and error goes through the message
// dialog, long work through the progress window. Windows give the real ones, tests scripted ones.
namespace ardeva {

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// The buttons of a message, combined as flags.
namespace button {
constexpr int Da = 1;
constexpr int Nu = 2;
constexpr int Ok = 4;
constexpr int Renunt = 8;
}  // namespace button

// What a message returns; ESC, the close box and an empty set of buttons give Renunt.
namespace answer {
constexpr int Da = 6;
constexpr int Nu = 7;
constexpr int Ok = 1;
constexpr int Renunt = 2;
}  // namespace answer

// What every printout says when the printer does not take it.
inline const QString kNoPrinter = QStringLiteral("Imprimanta nu este pregatita sau nu este instalata!");

class Messages {
 public:
  virtual ~Messages() = default;
  // Lines of the text are separated by CR LF; a line with the character 1 starts bold lines, a line
  // with the character 2 ends them.
  virtual int show(const QString& title, const QString& text, MessageKind kind, int buttons) = 0;

  bool confirm(const QString& title, const QString& text, MessageKind kind = MessageKind::Confirmation) {
    return show(title, text, kind, button::Da | button::Nu) == answer::Da;
  }
  void inform(const QString& title, const QString& text, MessageKind kind = MessageKind::Information) {
    show(title, text, kind, button::Ok);
  }
};

// The progress of a long operation: the caller sets the description, maximum and position.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setDescription(const QString& text) = 0;
  virtual void setMaximum(int maximum) = 0;
  virtual void setPosition(int position) = 0;
};

// Shows a progress for as long as it lives, so that every way out of the work hides it.
class ShownProgress {
 public:
  explicit ShownProgress(Progress& progress) : progress_(progress) { progress_.show(); }
  ~ShownProgress() { progress_.hide(); }
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

 private:
  Progress& progress_;
};

// Progress that nobody sees, for work run where there is no window.
class SilentProgress : public Progress {
 public:
  void show() override {}
  void hide() override {}
  void setDescription(const QString&) override {}
  void setMaximum(int) override {}
  void setPosition(int) override {}
};

}  // namespace ardeva
