#pragma once

#include "core/messages.h"

#include <QString>
#include <vector>

// What the message dialog shows, worked out apart from the window.
namespace ardeva::message_layout {

struct Line {
  QString text;
  bool bold = false;
};
// The lines of a message text with the bold markers applied and removed.
std::vector<Line> lines(const QString& text);

struct Placed {
  int button;  // a button:: flag
  int x;
};
// The visible buttons in the order DA, NU, RENUNT, OK, spread evenly over the dialog's width.
std::vector<Placed> buttons(int flags);
QString caption(int button);

struct Style {
  QString caption;                    // "Atentie !", "Eroare", "Informatie", "Confirmare"
  unsigned gradientFrom, gradientTo;  // 0xRRGGBB
  unsigned buttonFace, buttonPressed, buttonHot, lightEdge, shadowEdge;
};
// The kind's caption and colours; a value outside the four kinds is shown as an error.
Style style(int kind);

}  // namespace ardeva::message_layout
