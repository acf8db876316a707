/*
 * Appends and recognizes a suffix of fixed length, so the original name is found by counting back
 * from the end.
 */
#include "platform/temporary_name.h"

#include <QRandomGenerator>

namespace ardeva::platform {

namespace {
const QString kMark = QStringLiteral(".tmp");
constexpr int kDigits = 8;
}  // namespace

QString temporaryNameBeside(const QString& path) {
  return path + kMark +
         QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), kDigits, 16, QLatin1Char('0'));
}

QString fileReplacedBy(const QString& name) {
  // For "a.dbf.tmp0012ab34" this is 17 - 8 - 4 = 5; below 1, no name would precede the mark.
  const qsizetype markAt = name.size() - kDigits - kMark.size();
  if (markAt < 1 || QStringView(name).mid(markAt, kMark.size()) != kMark) return {};
  for (QChar c : QStringView(name).mid(markAt + kMark.size()))
    if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f')) return {};
  return name.left(markAt);
}

}  // namespace ardeva::platform
