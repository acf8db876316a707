#pragma once

#include <QString>

namespace ardeva {

// Why what a user asked for is refused, and where the window shows it: `Where` lists the places of
// that window (its fields, a button, a message box of its own). A refusal that is none has no text,
// as a rule that returns only a text says none.
template <typename Where>
struct Refusal {
  Where where{};
  QString text;
  QString title;  // of a message box of its own

  explicit operator bool() const { return !text.isEmpty(); }
};

}  // namespace ardeva
