#pragma once

#include "core/user_file.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>

namespace ardeva::cli {

// The arguments of a command after its name: the data directory first, then options "--name value"
// and the arguments that are none, in any order.
class Options {
 public:
  // An option that is not among `known`, or one without its value, is refused (ardeva::Error) with
  // `refusal`, by default a list of the known ones. A flag among `flags` ("--with-empty") takes no
  // value; has() tells whether it was given.
  Options(const QStringList& arguments, const QStringList& known, const QString& refusal = {},
          const QStringList& flags = {});

  const QString& directory() const { return directory_; }
  const QStringList& rest() const { return rest_; }
  bool has(const QString& name) const { return values_.contains(name); }
  QString text(const QString& name, const QString& otherwise = {}) const {
    return values_.value(name, otherwise);
  }
  // Nothing when the option is missing or no whole number.
  std::optional<qint64> number(const QString& name) const;
  // Invalid when the option is missing. A value that is not a date written yyyy-MM-dd, of a year
  // from kFirstYear to kLastYear, is refused (ardeva::Error) naming the option and the value.
  QDate date(const QString& name) const;
  static constexpr int kFirstYear = 1900, kLastYear = 2099;
  // The user of the data directory's user file that --user names, in any letter case; the last
  // record of that name, as the login takes it.
  UserRecord user() const;

 private:
  QString directory_;
  QHash<QString, QString> values_;
  QStringList rest_;
};

}  // namespace ardeva::cli
