#pragma once

#include <QString>
#include <stdexcept>

namespace ardeva::store {

// An error of the table store. Its message names what it concerns (file, table, column, value) and is
// meant to be shown to the user as it stands.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace ardeva::store
