#include "core/ansi_text.h"

#include "base/error.h"
#include "platform/file.h"
#include "store/code_page.h"

namespace ardeva {

namespace {
const store::CodePage& ansi() {
  return store::CodePage::forLanguageDriver(store::CodePage::kWindows1250);
}
}  // namespace

QStringList readAnsiLines(const QString& path) {
  QByteArray bytes;
  QString error;
  switch (platform::readWholeFile(path, bytes, &error)) {
    case platform::ReadOutcome::Read:
      break;
    case platform::ReadOutcome::Missing:
      return {};
    case platform::ReadOutcome::Failed:
      throw Error(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(path, error));
  }
  // A file saved as UTF-8 by an editor starts with a byte-order mark, and its letters are UTF-8.
  static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
  QString text;
  if (bytes.startsWith(kUtf8Mark)) {
    text = QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    for (QChar& c : text) c = QChar(char16_t(store::commaBelowForm(c.unicode())));  // as the code page does
  } else {
    std::string utf8;
    ansi().decode(bytes.constData(), size_t(bytes.size()), utf8);
    text = QString::fromStdString(utf8);
  }
  // Lines end in CR LF, LF or, from old editors, CR alone, even mixed in one file.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void writeAnsiLines(const QString& path, const QStringList& lines) {
  std::string bytes;
  char32_t missing = 0;
  QByteArray utf8 = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
  if (!ansi().encode(std::string_view(utf8.constData(), size_t(utf8.size())), bytes, &missing))
    throw Error(QStringLiteral("Caracterul \"%1\" nu poate fi scris in %2.")
                    .arg(QString::fromUcs4(&missing, 1), path));
  QString error;
  if (!platform::writeFileReplacing(path, {bytes}, &error))
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, error));
}

}  // namespace ardeva
