#include "app/cli/options.h"

#include "base/error.h"

#include <QDir>

namespace ardeva::cli {

Options::Options(const QStringList& arguments, const QStringList& known, const QString& refusal)
    : directory_(arguments.value(0)) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments.at(i).startsWith(QStringLiteral("--"))) {
      rest_ << arguments.at(i);
      continue;
    }
    QString name = arguments.at(i).mid(2);
    if (!known.contains(name) || i + 1 >= arguments.size())
      throw Error(!refusal.isEmpty() ? refusal : QStringLiteral("Optiunile sunt --%1.").arg(known.join(QStringLiteral(", --"))));
    values_.insert(name, arguments.at(++i));
  }
}

std::optional<qint64> Options::number(const QString& name) const {
  bool ok = false;
  qint64 n = values_.value(name).toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

QDate Options::date(const QString& name) const { return QDate::fromString(values_.value(name), Qt::ISODate); }

UserRecord Options::user() const {
  const QString name = text(QStringLiteral("user"));
  std::optional<UserRecord> found;
  for (const UserRecord& u : user_file::read(QDir(directory_).filePath(user_file::kFileName)))
    if (user_file::isNameOf(u, name.toUpper())) found = u;
  if (!found) throw Error(QStringLiteral("Utilizatorul \"%1\" nu exista.").arg(name));
  return *found;
}

}  // namespace ardeva::cli
