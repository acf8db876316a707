#pragma once

#include <QString>
#include <exception>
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

// What the user is told of an exception: the program's own error as it stands, any other as an
// unexpected error with what it says of itself.
inline QString messageOf(const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e)) return error->message();
  return QStringLiteral("Eroare neprevazuta: %1").arg(QString::fromLocal8Bit(e.what()));
}

}  // namespace ardeva
