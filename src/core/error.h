#pragma once

#include <QString>
#include <stdexcept>

namespace ardeva {

// An error of an operation, with a message that names what it concerns (file, table, column, value,
// setting) and is shown to the user as it stands.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace ardeva
