#pragma once

#include "core/messages.h"

#include <QString>
#include <cstdio>

// What the companion tells on its standard streams.
namespace ardeva::cli {

// The text in UTF-8, as it is.
void write(FILE* to, const QString& text);

// Progress as lines on standard error: "Salvez datele actuale... 3/20".
class LineProgress : public Progress {
 public:
  void show() override {}
  void hide() override {}
  void setDescription(const QString& text) override { description_ = text; }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  void setPosition(int position) override;

 private:
  QString description_;
  int maximum_ = 0;
};

// Messages on standard error; a question is answered NU.
class LineMessages : public Messages {
 public:
  int show(const QString& title, const QString& text, MessageKind kind, int buttons) override;
};

}  // namespace ardeva::cli
