/*
 * Splits a command's arguments into the data directory, named values and loose arguments, then
 * converts single values when a command asks for them. The constructor does all the splitting and
 * refuses unknown names, so the getters only look into the finished table. A number that cannot be
 * read comes back as nothing and is left to the caller to refuse, while a malformed date is thrown
 * as an Error at once. Only the user lookup goes to the disk, to the user file in the directory
 * taken by the constructor.
 */
#include "app/cli/options.h"

#include "base/error.h"

#include <QDir>
#include <QRegularExpression>

namespace ardeva::cli {

Options::Options(const QStringList& arguments, const QStringList& known, const QString& refusal,
                 const QStringList& flags)
    : directory_(arguments.value(0)) {
  // Entry 0 is the directory, already taken; value(0) makes it empty when there are no arguments
  // at all.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments.at(i).startsWith(QStringLiteral("--"))) {
      rest_ << arguments.at(i);
      continue;
    }
    QString name = arguments.at(i).mid(2);
    if (flags.contains(name)) {
      // The value is empty, but the key is present, which is what has() looks at.
      values_.insert(name, QString());
      continue;
    }
    if (!known.contains(name) || i + 1 >= arguments.size())
      throw Error(!refusal.isEmpty()
                      ? refusal
                      : QStringLiteral("Optiunile sunt --%1.").arg(known.join(QStringLiteral(", --"))));
    // Stepping i over the value keeps it from being read as an argument of its own. A repeated
    // option keeps its last value.
    values_.insert(name, arguments.at(++i));
  }
}

std::optional<qint64> Options::number(const QString& name) const {
  bool ok = false;
  // A missing option reads as an empty text, which does not convert, so missing and malformed give
  // the same nothing.
  qint64 n = values_.value(name).toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

QDate Options::date(const QString& name) const {
  static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  if (!has(name)) return {};
  const QString text = values_.value(name);
  // Qt's ISO form takes a time after the day too, and any year of four digits.
  const QDate date =
      form.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
  if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
    throw Error(QStringLiteral("Optiunea --%1 cere o data yyyy-MM-dd intre %2-01-01 si %3-12-31, nu \"%4\".")
                    .arg(name)
                    .arg(kFirstYear)
                    .arg(kLastYear)
                    .arg(text));
  return date;
}

UserRecord Options::user() const {
  const QString name = text(QStringLiteral("user"));
  std::optional<UserRecord> found;
  for (const UserRecord& u : user_file::read(QDir(directory_).filePath(user_file::kFileName)))
    if (user_file::isNameOf(u, name.toUpper())) found = u;
  if (!found) throw Error(QStringLiteral("Utilizatorul \"%1\" nu exista.").arg(name));
  return *found;
}

}  // namespace ardeva::cli
