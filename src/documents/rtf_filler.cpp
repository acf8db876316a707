#include "documents/rtf_filler.h"

#include "base/error.h"
#include "core/output_path.h"
#include "platform/file.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace ardeva::documents {

namespace {

const QByteArray kParagraph = QByteArrayLiteral("\\pard");
// What an empty value prints, so that the blank can be filled in by hand.
const QString kEmptyValue = QStringLiteral("..........");

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Where `needle` (ASCII) first occurs in `line` from `from` on, whatever the case of ASCII letters.
qsizetype indexOfIgnoringCase(const QByteArray& line, const QByteArray& needle, qsizetype from) {
  const qsizetype last = line.size() - needle.size();
  for (qsizetype p = from; p <= last; ++p) {
    qsizetype k = 0;
    while (k < needle.size() && asciiLower(line[p + k]) == asciiLower(needle[k])) ++k;
    if (k == needle.size()) return p;
  }
  return -1;
}

// The braces a line opens less those it closes; an escaped brace ("\{") is text.
int braceBalance(const QByteArray& line) {
  int balance = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == '\\')
      ++i;
    else if (line[i] == '{')
      ++balance;
    else if (line[i] == '}')
      --balance;
  }
  return balance;
}

// Whether the text before `p` ends in a control word ("\b", "\fs24"): text put right after it
// would read as part of the word, so it needs the blank that ends one.
bool endsInControlWord(const QByteArray& line, qsizetype p) {
  qsizetype i = p;
  while (i > 0 && line[i - 1] >= '0' && line[i - 1] <= '9') --i;
  if (i > 0 && line[i - 1] == '-') --i;
  const qsizetype digitsStart = i;
  while (i > 0 && ((line[i - 1] >= 'a' && line[i - 1] <= 'z') || (line[i - 1] >= 'A' && line[i - 1] <= 'Z')))
    --i;
  if (i == digitsStart || i == 0 || line[i - 1] != '\\') return false;
  qsizetype backslashes = 0;
  while (i > 0 && line[i - 1] == '\\') --i, ++backslashes;
  return backslashes % 2 == 1;  // "\\b" is a backslash and the letter b
}

// The value as the template writes its placeholder: "[NUMEP]" in capitals, "[numep]" in small
// letters, "[NumeP]" as stored; placeholders of 3 characters or fewer leave it as stored. The
// Romanian letters change too, so that a name in capitals has no small "ă" in it.
QString inCaseOf(const QString& value, const QByteArray& written) {
  if (written.size() <= 3) return value;
  if (written == written.toUpper()) return value.toUpper();
  if (written == written.toLower()) return value.toLower();
  return value;
}

// The code page of the template's text: "\ansicpgN" of its header, else Windows-1252 as RTF has it.
QByteArray codePageName(const QByteArray& header) {
  static const QRegularExpression kCodePage(QStringLiteral("\\\\ansicpg(\\d+)"));
  const QRegularExpressionMatch match = kCodePage.match(QString::fromLatin1(header));
  return "windows-" + (match.hasMatch() ? match.captured(1).toLatin1() : QByteArrayLiteral("1252"));
}

}  // namespace

QString chooseOutput(const QString& prefix) {
  for (int n = 0; n < 1000; ++n) {
    const QString path = prefix + QString::number(n) + QStringLiteral(".rtf");
    switch (platform::pathKind(path)) {
      case platform::PathKind::None:
        return path;
      case platform::PathKind::File:
      case platform::PathKind::Link:  // the link itself goes, never what it leads to
        if (platform::removeFile(path, nullptr)) return path;
        break;
      case platform::PathKind::Directory:
      case platform::PathKind::Other:
        break;
    }
  }
  throw Error(QStringLiteral("Nu mai este niciun nume liber pentru document: %1 ... %2 sunt toate ocupate. "
                             "Inchideti documentele deschise in editor si reluati.")
                  .arg(prefix + QStringLiteral("0.rtf"), prefix + QStringLiteral("999.rtf")));
}

RtfFiller::RtfFiller(const QString& templatePath) {
  QByteArray bytes;
  QString error;
  switch (platform::readWholeFile(templatePath, bytes, &error)) {
    case platform::ReadOutcome::Read:
      break;
    case platform::ReadOutcome::Missing:
      error = QStringLiteral("fisierul nu exista");
      [[fallthrough]];
    case platform::ReadOutcome::Failed:
      throw Error(QStringLiteral("Modelul %1 nu poate fi citit: %2.").arg(templatePath, error));
  }
  if (bytes.trimmed().isEmpty()) throw Error(QStringLiteral("Modelul %1 este gol.").arg(templatePath));

  QList<QByteArray> lines = bytes.split('\n');
  if (bytes.endsWith('\n')) lines.removeLast();
  eol_ = lines.first().endsWith('\r') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);

  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [](const QByteArray& line) { return line.contains(kParagraph); });
  if (first == lines.end())
    throw Error(
        QStringLiteral("Modelul %1 nu are niciun paragraf (\\pard): nu are ce completa.").arg(templatePath));
  for (auto line = lines.begin(); line != first; ++line) writeLine(*line);
  const qsizetype at = first->indexOf(kParagraph);
  if (const QByteArray before = first->left(at).trimmed(); !before.isEmpty()) writeLine(before);
  body_.append(first->mid(at));
  body_.append(QList<QByteArray>(first + 1, lines.end()));

  // Every byte beyond ASCII is one character in these pages; the C1 controls stand for bytes the
  // page leaves undefined and are no letter of it.
  const QByteArray page = codePageName(document_ + first->left(at));
  for (int b = 0x80; b <= 0xFF; ++b) {
    QStringDecoder decoder(page.constData());
    if (!decoder.isValid()) break;  // a page this system does not know: every letter as \uN
    const char byte = char(b);
    const QString text = decoder.decode(QByteArrayView(&byte, 1));
    if (decoder.hasError() || text.size() != 1) continue;
    const char16_t c = text.at(0).unicode();
    if (c >= 0xA0 && c != 0xFFFD && !bytes_.contains(c)) bytes_.insert(c, byte);
  }
}

void RtfFiller::clearFields() {
  groups_.clear();
}

void RtfFiller::addField(const QString& placeholder, const QString& value) {
  const QByteArray name = placeholder.toLatin1();
  if (!groups_.isEmpty() && groups_.last().placeholder.compare(name, Qt::CaseInsensitive) == 0) {
    groups_.last().values.append(value);
    return;
  }
  for (const Group& group : groups_)
    if (group.placeholder.compare(name, Qt::CaseInsensitive) == 0) return;
  groups_.append({name, {value}});
}

void RtfFiller::appendBody(int copies) {
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) writeLine(QByteArrayLiteral("\\page"));
    qsizetype i = 0;
    int depth = 1 + braceBalance(body_[0]);
    while (i + 1 < body_.size() && depth != 0) {
      if (!body_[i].isEmpty()) writeFilled(body_[i]);
      depth += braceBalance(body_[++i]);
    }
    // The brace that closes the document is written once, by save().
    QByteArray last = body_[i].trimmed();
    last.chop(1);
    if (!last.isEmpty()) writeFilled(last);
  }
}

void RtfFiller::appendPageBreak() {
  writeLine(QByteArrayLiteral("\\par \\page"));
}

void RtfFiller::save(const QString& path) {
  output_path::check(path);
  QString error;
  if (!platform::writeFileReplacing(path, {document_.toStdString(), "}", eol_.toStdString()}, &error))
    throw Error(QStringLiteral("Documentul %1 nu poate fi scris: %2.").arg(path, error));
}

void RtfFiller::writeFilled(const QByteArray& line) {
  if (!line.contains('[')) {
    writeLine(line);
    return;
  }
  // The line is written once per value of its longest group; a group of one value gives it to
  // every line, a shorter group of several leaves its place blank on the lines past its values.
  QList<const Group*> found;
  qsizetype lines = 1;
  for (const Group& group : groups_) {
    if (indexOfIgnoringCase(line, group.placeholder, 0) < 0) continue;
    found.append(&group);
    lines = std::max(lines, group.values.size());
  }
  for (qsizetype n = 0; n < lines; ++n) {
    QByteArray filled = line;
    for (const Group* group : found) {
      const qsizetype count = group->values.size();
      const bool blank = count > 1 && n >= count;
      const QString& value = group->values[count == 1 ? 0 : std::min(n, count - 1)];
      const qsizetype length = group->placeholder.size();
      for (qsizetype p = indexOfIgnoringCase(filled, group->placeholder, 0); p >= 0;) {
        QString text = blank ? QString() : inCaseOf(value, filled.mid(p, length));
        if (!blank && text.isEmpty()) text = kEmptyValue;
        QByteArray rtf = escaped(text);
        if (endsInControlWord(filled, p)) rtf.prepend(' ');
        filled.replace(p, length, rtf);
        p = indexOfIgnoringCase(filled, group->placeholder, p + rtf.size());
      }
    }
    writeLine(filled);
  }
}

void RtfFiller::writeLine(const QByteArray& line) {
  document_ += line;
  document_ += eol_;
}

QByteArray RtfFiller::escaped(const QString& value) const {
  QByteArray rtf;
  for (const QChar ch : value) {
    const char16_t c = ch.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += char(c);
    } else if (c == '[') {  // never read as a placeholder by a later search
      rtf += "\\'5b";
    } else if (c == '\t') {
      rtf += "\\tab ";
    } else if (c < 0x20 || c == 0x7F) {
      rtf += ' ';
    } else if (c < 0x80) {
      rtf += char(c);
    } else {
      // In Unicode, as RTF writes it: a signed 16-bit number, then one character for the readers
      // that know no Unicode, the page's byte when the page has the letter (ș and ț of
      // Windows-1250 it lacks). The byte alone is not enough: Word and Writer read it in the code
      // page of the font around the placeholder, and "\'e3" of a Western font is "ã", not "ă".
      rtf += "\\u" + QByteArray::number(qint16(c));
      if (const auto byte = bytes_.constFind(c); byte != bytes_.constEnd())
        rtf += "\\'" + QByteArray::number(uchar(*byte), 16).rightJustified(2, '0');
      else
        rtf += '?';
    }
  }
  return rtf;
}

}  // namespace ardeva::documents
