#include "store/dbf_file.h"

#include "base/fixed_point.h"
#include "base/exact_decimal.h"
#include "store/store_error.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ardeva::store {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kDescriptorEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kGenerationOffset = 16;  // our use of the bytes kept for multi-user systems

quint32 le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24); }
quint16 le16(const unsigned char* p) { return quint16(p[0] | (p[1] << 8)); }
void putLe32(unsigned char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}
void putLe16(unsigned char* p, quint16 v) {
  p[0] = v & 0xFF;
  p[1] = v >> 8;
}

// The date of the header, asked of the system at most once a minute: every asking reads the time
// zone's file again, and a commit stamps the header.
QDate currentDate() {
  thread_local QDate date;
  thread_local std::time_t askedAt = 0;
  std::time_t now = std::time(nullptr);
  if (!date.isValid() || now < askedAt || now - askedAt >= 60) date = QDate::currentDate(), askedAt = now;
  return date;
}

void stampToday(unsigned char* header) {
  QDate today = currentDate();
  header[1] = static_cast<unsigned char>(today.year() - 1900);
  header[2] = static_cast<unsigned char>(today.month());
  header[3] = static_cast<unsigned char>(today.day());
}

std::string_view trimmedField(const char* p, int width) {
  std::string_view s(p, size_t(width));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  return s;
}

std::string realText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// Eight bytes of a record at once, to pass over the blanks that fill a field.
constexpr quint64 kEightBlanks = 0x2020202020202020ULL;
quint64 eightBytes(const char* at) {
  quint64 w;
  std::memcpy(&w, at, sizeof w);
  return w;
}
bool isBlank(char c) { return c == ' ' || c == '\0'; }

// A number in the form programs write it, [sign] digits [. digits] between blanks, with at most 18
// digits at the scale (the field's decimals, or more when the text has more), read straight into
// units; false for any other form, which the general parser reads.
bool plainDecimal(const char* p, size_t n, int decimals, qint64& units, int& scale) {
  size_t i = 0;
  while (i + 8 <= n && eightBytes(p + i) == kEightBlanks) i += 8;
  while (i < n && isBlank(p[i])) ++i;
  while (n > i && isBlank(p[n - 1])) --n;
  bool negative = false;
  if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
  quint64 value = 0;
  int digits = 0, fraction = -1;  // digits after the point; -1 before it
  for (; i < n; ++i) {
    unsigned digit = unsigned(p[i]) - '0';
    if (digit <= 9) {
      value = value * 10 + digit;
      ++digits;
      fraction += fraction >= 0;
    } else if (p[i] == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  int fractionDigits = std::max(fraction, 0);
  scale = std::max(decimals, fractionDigits);
  if (digits == 0 || digits + scale - fractionDigits > 18) return false;
  for (int k = fractionDigits; k < scale; ++k) value *= 10;
  units = negative ? -qint64(value) : qint64(value);
  return true;
}

// An integer as units of 10^-scale, as parsing its decimal text would give them.
DecimalParse scaledInteger(qint64 integer, int scale, qint64& units) {
  quint64 magnitude = integer < 0 ? quint64(0) - quint64(integer) : quint64(integer);
  int digits = 0;
  for (quint64 m = magnitude; m != 0; m /= 10) ++digits;
  if (digits > 0 && digits + scale > 18) return DecimalParse::TooLarge;
  units = integer;
  for (int k = 0; k < scale && integer != 0; ++k) units *= 10;
  return DecimalParse::Ok;
}

// The decimal text of units (formatDecimal's), written backwards from the end of `buffer`.
constexpr int kDecimalTextSize = 24 + 255;  // sign, 20 digits, the point, and a byte's decimals
std::string_view decimalText(qint64 units, int scale, std::array<char, kDecimalTextSize>& buffer) {
  quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
  char* end = buffer.data() + buffer.size();
  char* p = end;
  int written = 0;
  do {
    if (scale > 0 && written == scale) *--p = '.';
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
    ++written;
  } while (magnitude != 0 || written <= scale);
  if (units < 0) *--p = '-';
  return {p, size_t(end - p)};
}

// Whether |units| has at most `digits` digits.
bool fitsDigits(qint64 units, int digits) {
  if (digits >= 18) return true;
  qint64 limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return units < limit && units > -limit;
}

bool isValidName(const QString& name) {
  if (name.isEmpty() || name.size() > 10) return false;
  for (int i = 0; i < name.size(); ++i) {
    QChar c = name.at(i);
    bool letter = (c >= u'A' && c <= u'Z') || c == u'_';
    if (!(letter || (i > 0 && c >= u'0' && c <= u'9'))) return false;
  }
  return true;
}

}  // namespace

QString Column::sqlType() const {
  switch (type) {
    case Type::Char: return QStringLiteral("CHAR(%1)").arg(size);
    case Type::Decimal: return QStringLiteral("DECIMAL(%1,%2)").arg(size).arg(scale);
    case Type::Date: return QStringLiteral("DATE");
  }
  return {};
}

Field Field::fromColumn(const Column& column) {
  Field f;
  f.name = column.name.toUpper();
  switch (column.type) {
    case Column::Type::Char:
      f.type = 'C';
      f.width = column.size;
      break;
    case Column::Type::Decimal:
      f.type = 'N';
      f.width = column.size + 1 + (column.scale > 0 ? 1 : 0);
      f.decimals = column.scale;
      break;
    case Column::Type::Date:
      f.type = 'D';
      f.width = 8;
      break;
  }
  return f;
}

int Field::integerDigits() const {
  return std::max(0, width - 1 - (decimals > 0 ? 1 : 0) - decimals);
}

QString Field::sqlType() const {
  switch (type) {
    case 'C': return QStringLiteral("CHAR(%1)").arg(width);
    case 'N':
    case 'F': return QStringLiteral("DECIMAL(%1,%2)").arg(integerDigits() + decimals).arg(decimals);
    case 'D': return QStringLiteral("DATE");
    case 'L': return QStringLiteral("LOGICAL");
    default: return QStringLiteral("CHAR(%1)").arg(width);
  }
}

QString columnProblem(const Column& column) {
  Field f = Field::fromColumn(column);
  if (!isValidName(f.name)) return QStringLiteral("numele de coloana \"%1\" nu este valid").arg(column.name);
  bool sizeOk = column.type == Column::Type::Char      ? column.size >= 1 && column.size <= 254
                : column.type == Column::Type::Decimal ? column.size >= 1 && column.size <= 18 && column.scale >= 0 &&
                                                             column.scale <= column.size
                                                       : true;
  if (!sizeOk) return QStringLiteral("tipul %1 al coloanei %2 nu este valid").arg(column.sqlType(), f.name);
  return {};
}

QString describe(const Input& value) {
  switch (value.kind) {
    case Input::Kind::Null: return QStringLiteral("NULL");
    case Input::Kind::Integer: return QString::number(value.integer);
    case Input::Kind::Real: return QString::fromStdString(realText(value.real));
    case Input::Kind::Text: return QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
  }
  return {};
}

void DbfFile::create(const QString& path, const std::vector<Column>& columns) {
  QString table = QFileInfo(path).completeBaseName();
  auto refuse = [&](const QString& why) {
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi creata: %2.").arg(table, why));
  };
  if (columns.empty()) refuse(QStringLiteral("nu are nicio coloana"));
  std::vector<Field> fields;
  for (const Column& column : columns) {
    QString problem = columnProblem(column);
    if (!problem.isEmpty()) refuse(problem);
    Field f = Field::fromColumn(column);
    for (const Field& earlier : fields)
      if (earlier.name == f.name) refuse(QStringLiteral("coloana %1 apare de doua ori").arg(f.name));
    fields.push_back(f);
  }
  write(path, 0x03, CodePage::kWindows1250, fields, {}, 0);
}

void DbfFile::write(const QString& path, quint8 version, quint8 languageDriver, const std::vector<Field>& fields,
                    const std::string& records, qint64 count) {
  int recordLength = 1;
  for (const Field& f : fields) recordLength += f.width;
  qint64 headerLength = kHeaderSize + kDescriptorSize * qint64(fields.size()) + 1;

  std::string header(size_t(headerLength), '\0');
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  h[0] = version;
  stampToday(h);
  putLe32(h + 4, quint32(count));
  putLe16(h + 8, quint16(headerLength));
  putLe16(h + 10, quint16(recordLength));
  h[29] = languageDriver;  // byte 28 stays 0: no production index
  for (size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = h + kHeaderSize + kDescriptorSize * i;
    QByteArray name = fields[i].name.toLatin1();
    std::memcpy(d, name.constData(), size_t(std::min<qsizetype>(name.size(), 10)));
    d[11] = static_cast<unsigned char>(fields[i].type);
    d[16] = static_cast<unsigned char>(fields[i].width & 0xFF);
    d[17] = static_cast<unsigned char>(fields[i].type == 'C' ? fields[i].width >> 8 : fields[i].decimals);
  }
  header[size_t(headerLength) - 1] = kDescriptorEnd;

  QString error;
  if (!platform::writeFileReplacing(path, {header, records, std::string_view(&kEndOfFile, 1)}, &error))
    throw StoreError(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, error));
}

DbfFile::DbfFile(const QString& path, const QString& table) : table_(table) {
  if (!file_.open(path, platform::File::Mode::ReadWrite)) {
    QString error = file_.error();
    if (!file_.open(path, platform::File::Mode::ReadOnly))
      throw StoreError(QStringLiteral("Tabela %1 nu poate fi deschisa: %2").arg(table, error));
    readOnly_ = true;
  }
  qint64 size = file_.size();
  unsigned char h[kHeaderSize];
  if (size < kHeaderSize || file_.readAt(0, h, kHeaderSize) != kHeaderSize)
    damaged(QStringLiteral("antetul este incomplet"));
  version_ = h[0];
  if ((version_ & 0x07) == 0x04) damaged(QStringLiteral("formatul dBase 7 nu este acceptat"));
  headerLength_ = le16(h + 8);
  recordLength_ = le16(h + 10);
  if (headerLength_ < kHeaderSize + 1 || recordLength_ < 1) damaged(QStringLiteral("antetul nu este valid"));
  if (headerLength_ > size) damaged(QStringLiteral("fisierul este mai scurt decat antetul sau"));
  codePage_ = &CodePage::forLanguageDriver(h[29]);

  std::string descriptors(size_t(headerLength_), '\0');
  file_.readAt(0, descriptors.data(), headerLength_);
  int offset = 1;
  for (qint64 at = kHeaderSize; at + kDescriptorSize <= headerLength_ && descriptors[size_t(at)] != kDescriptorEnd;
       at += kDescriptorSize) {
    const auto* d = reinterpret_cast<const unsigned char*>(descriptors.data() + at);
    Field f;
    f.name = QString::fromLatin1(reinterpret_cast<const char*>(d), qsizetype(strnlen(reinterpret_cast<const char*>(d), 11)))
                 .trimmed()
                 .toUpper();
    f.type = char(std::toupper(d[11]));
    f.width = f.type == 'C' ? d[16] | (d[17] << 8) : d[16];
    f.decimals = f.type == 'C' ? 0 : d[17];
    f.offset = offset;
    if (f.name.isEmpty() || f.width == 0) damaged(QStringLiteral("descrierea unui camp nu este valida"));
    for (const Field& earlier : fields_)
      if (earlier.name == f.name) damaged(QStringLiteral("campul %1 apare de doua ori").arg(f.name));
    offset += f.width;
    fields_.push_back(f);
  }
  if (fields_.empty()) damaged(QStringLiteral("nu are niciun camp"));
  if (offset != recordLength_)
    damaged(QStringLiteral("latimile campurilor (%1) nu corespund lungimii inregistrarii (%2)")
                .arg(offset)
                .arg(recordLength_));
}

void DbfFile::damaged(const QString& why) const {
  throw StoreError(QStringLiteral("Fisierul %1 este deteriorat: %2.").arg(file_.path(), why));
}

int DbfFile::fieldIndex(QStringView name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

DbfFile::State DbfFile::readState() {
  qint64 size = 0, modified = 0;
  if (!file_.status(size, modified))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
  return readState(size, modified);
}

DbfFile::State DbfFile::readState(qint64 size, qint64 modified) {
  State s;
  s.modified = modified;
  if (file_.readAt(0, header_.data(), kHeaderSize) != kHeaderSize)
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
  const auto* h = reinterpret_cast<const unsigned char*>(header_.data());
  qint64 complete = std::max<qint64>(0, (size - headerLength_) / recordLength_);
  s.records = std::min<qint64>(le32(h + 4), complete);
  s.generation = le32(h + kGenerationOffset);
  return s;
}

void DbfFile::readRecords(qint64 first, qint64 count, char* out) {
  qint64 bytes = count * recordLength_;
  if (file_.readAt(headerLength_ + first * recordLength_, out, bytes) != bytes)
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
}

void DbfFile::writeRecord(qint64 recno, const char* record) {
  if (!file_.writeAt(headerLength_ + recno * recordLength_, record, recordLength_))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
}

void DbfFile::writeRecordsAtEnd(qint64 at, const char* records, qint64 count) {
  // The records in one write, then the end mark; the header counts them last.
  qint64 end = headerLength_ + (at + count) * recordLength_;
  if (!file_.writeAt(headerLength_ + at * recordLength_, records, count * recordLength_) ||
      !file_.writeAt(end, &kEndOfFile, 1))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
}

void DbfFile::writeHeader(qint64 records, quint32 generation) {
  std::array<char, kHeaderSize> header = header_;
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  stampToday(h);
  putLe32(h + 4, quint32(records));
  putLe32(h + kGenerationOffset, generation);
  if (!file_.writeAt(0, h, kHeaderSize))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
  header_ = header;
}

std::string DbfFile::blankRecord() const {
  std::string record(size_t(recordLength_), ' ');
  for (const Field& f : fields_)
    if (f.type == 'L') record[size_t(f.offset)] = '?';
  return record;
}

void DbfFile::decode(const char* record, int index, Cell& out) const {
  const Field& f = fields_[size_t(index)];
  const char* p = record + f.offset;
  out.kind = Cell::Kind::Null;
  switch (f.type) {
    case 'N':
    case 'F': {
      int scale = f.decimals;
      if (plainDecimal(p, size_t(f.width), f.decimals, out.number, scale)) {
        out.scale = scale;
        out.kind = scale == 0 ? Cell::Kind::Integer : Cell::Kind::Decimal;
        return;
      }
      std::string_view s = trimmedField(p, f.width);
      if (s.empty() || s.find_first_not_of('*') == std::string_view::npos) return;
      size_t point = s.find('.');
      if (point != std::string_view::npos) scale = std::max(scale, int(s.size() - point - 1));
      if (parseDecimal(s, scale, out.number) == DecimalParse::Ok) {
        out.scale = scale;
        out.kind = scale == 0 ? Cell::Kind::Integer : Cell::Kind::Decimal;
      } else if (qint64 ignored; parseDecimal(s, 0, ignored) == DecimalParse::TooLarge) {
        out.real = std::strtod(std::string(s).c_str(), nullptr);
        out.kind = Cell::Kind::Real;
      }
      return;
    }
    case 'D': {
      std::string_view s = trimmedField(p, f.width);
      if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string_view::npos) return;
      auto number = [&](size_t from, size_t length) {
        int n = 0;
        for (size_t i = from; i < from + length; ++i) n = n * 10 + (s[i] - '0');
        return n;
      };
      int y = number(0, 4), m = number(4, 2), d = number(6, 2);
      if (!QDate::isValid(y, m, d)) return;
      out.text.assign(s.substr(0, 4));
      out.text += '-';
      out.text += s.substr(4, 2);
      out.text += '-';
      out.text += s.substr(6, 2);
      out.kind = Cell::Kind::Text;
      return;
    }
    case 'L': {
      char c = *p;
      if (std::strchr("TtYy", c) && c) out.number = 1, out.kind = Cell::Kind::Integer;
      if (std::strchr("FfNn", c) && c) out.number = 0, out.kind = Cell::Kind::Integer;
      return;
    }
    default: {
      std::string_view s = text(record, index, out.text);
      if (s.empty()) return;
      if (s.data() != out.text.data()) out.text.assign(s);
      out.kind = Cell::Kind::Text;
    }
  }
}

std::string_view DbfFile::text(const char* record, int index, std::string& decoded) const {
  const Field& f = fields_[size_t(index)];
  const char* p = record + f.offset;
  constexpr quint64 kHighBits = 0x8080808080808080ULL;  // of bytes beyond ASCII
  size_t n = size_t(f.width);
  while (n >= 8 && eightBytes(p + n - 8) == kEightBlanks) n -= 8;
  while (n > 0 && isBlank(p[n - 1])) --n;
  size_t i = 0;
  while (i + 8 <= n && (eightBytes(p + i) & kHighBits) == 0) i += 8;
  while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
  if (i == n) return {p, n};
  decoded.clear();
  codePage_->decode(p, n, decoded);
  return decoded;
}

void DbfFile::refuse(const Field& f, const QString& table, const Input& value, const QString& why) {
  // A long text is quoted by its first characters, so that the message stays readable.
  constexpr int kQuoted = 80;
  QString text = describe(value);
  qsizetype end = 0;
  for (int n = 0; n < kQuoted && end < text.size(); ++n)
    end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
  if (end < text.size()) text = text.left(end) + QStringLiteral("...");
  throw StoreError(QStringLiteral("Valoarea \"%1\" %2 in coloana %3 (%4) a tabelei %5.")
                       .arg(text, why, f.name, f.sqlType(), table));
}

Input DbfFile::input(const Cell& cell, std::string& text) {
  switch (cell.kind) {
    case Cell::Kind::Null: return {};
    case Cell::Kind::Integer: return {Input::Kind::Integer, cell.number};
    case Cell::Kind::Decimal:
      text = formatDecimal(cell.number, cell.scale);
      return {Input::Kind::Text, 0, 0, text};
    case Cell::Kind::Real: return {Input::Kind::Real, 0, cell.real};
    case Cell::Kind::Text: return {Input::Kind::Text, 0, 0, cell.text};
  }
  return {};
}

void DbfFile::encode(char* record, const Field& f, const CodePage& codePage, const QString& table,
                     const Input& value) {
  char* p = record + f.offset;
  if (value.kind == Input::Kind::Null) {
    std::memset(p, f.type == 'L' ? '?' : ' ', size_t(f.width));
    return;
  }
  switch (f.type) {
    case 'N':
    case 'F': {
      qint64 units = 0;
      DecimalParse parsed = DecimalParse::Ok;
      if (value.kind == Input::Kind::Integer) {
        parsed = scaledInteger(value.integer, f.decimals, units);
      } else if (value.kind == Input::Kind::Real) {
        if (!std::isfinite(value.real))
          refuse(f, table, value, QStringLiteral("nu este un numar si nu poate fi scrisa"));
        if (!exactUnits(value.real, f.decimals, units)) parsed = parseDecimal(realText(value.real), f.decimals, units);
      } else {
        std::string_view text = trimmedField(value.text.data(), int(value.text.size()));
        if (text.empty()) {
          std::memset(p, ' ', size_t(f.width));
          return;
        }
        parsed = parseDecimal(text, f.decimals, units);
      }
      if (parsed == DecimalParse::NotANumber)
        refuse(f, table, value, QStringLiteral("nu este un numar si nu poate fi scrisa"));
      if (parsed == DecimalParse::TooLarge || !fitsDigits(units, f.integerDigits() + f.decimals))
        refuse(f, table, value, QStringLiteral("nu incape"));
      std::array<char, kDecimalTextSize> buffer;
      std::string_view text = decimalText(units, f.decimals, buffer);
      size_t first = units < 0 ? 1 : 0;
      if (int(text.size()) > f.width && text[first] == '0') {  // "-.5" in N(3,1)
        buffer[size_t(text.data() - buffer.data()) + first] = text[0];
        text.remove_prefix(1);
      }
      if (int(text.size()) > f.width) refuse(f, table, value, QStringLiteral("nu incape"));
      std::memset(p, ' ', size_t(f.width - int(text.size())));
      std::memcpy(p + f.width - int(text.size()), text.data(), text.size());
      return;
    }
    case 'D': {
      if (value.kind != Input::Kind::Text)
        refuse(f, table, value, QStringLiteral("nu este o data si nu poate fi scrisa"));
      // The usual form, yyyy-MM-dd, is copied digit by digit; the others go through QDate.
      std::string_view iso = value.text;
      auto digitsAt = [&](size_t from, size_t length) {
        return iso.substr(from, length).find_first_not_of("0123456789") == std::string_view::npos;
      };
      if (iso.size() == 10 && iso[4] == '-' && iso[7] == '-' && digitsAt(0, 4) && digitsAt(5, 2) && digitsAt(8, 2)) {
        auto number = [&](size_t from, size_t length) {
          int n = 0;
          for (size_t i = from; i < from + length; ++i) n = n * 10 + (iso[i] - '0');
          return n;
        };
        if (number(0, 4) >= 1 && QDate::isValid(number(0, 4), number(5, 2), number(8, 2))) {
          std::memcpy(p, iso.data(), 4);
          std::memcpy(p + 4, iso.data() + 5, 2);
          std::memcpy(p + 6, iso.data() + 8, 2);
          return;
        }
      }
      QString text = describe(value).trimmed();
      if (text.isEmpty()) {
        std::memset(p, ' ', 8);
        return;
      }
      QDate date = QDate::fromString(text, Qt::ISODate);
      if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
      if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
      if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        refuse(f, table, value, QStringLiteral("nu este o data si nu poate fi scrisa"));
      QByteArray digits = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
      std::memcpy(p, digits.constData(), 8);
      return;
    }
    case 'L': {
      QString text = describe(value).trimmed().toUpper();
      if (text == u"1" || text == u"T" || text == u"Y")
        *p = 'T';
      else if (text == u"0" || text == u"F" || text == u"N")
        *p = 'F';
      else
        refuse(f, table, value, QStringLiteral("nu este o valoare logica si nu poate fi scrisa"));
      return;
    }
    case 'C': {
      std::string number;
      std::string_view utf8 = value.text;
      if (value.kind != Input::Kind::Text)
        utf8 = number = value.kind == Input::Kind::Integer ? std::to_string(value.integer) : realText(value.real);
      while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
      // ASCII is the same in every code page: most texts go into the record as they are.
      std::string encoded;
      std::string_view bytes = utf8;
      if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        char32_t missing = 0;
        if (!codePage.encode(utf8, encoded, &missing))
          refuse(f, table, value,
                 QStringLiteral(
                     "contine caracterul \"%1\", care nu exista in pagina de cod a tabelei, si nu poate fi scrisa")
                     .arg(QString::fromUcs4(&missing, 1)));
        bytes = encoded;
      }
      if (int(bytes.size()) > f.width) refuse(f, table, value, QStringLiteral("nu incape"));
      std::memcpy(p, bytes.data(), bytes.size());
      std::memset(p + bytes.size(), ' ', size_t(f.width) - bytes.size());
      return;
    }
    default: refuse(f, table, value, QStringLiteral("nu poate fi scrisa (tipul de camp nu este acceptat)"));
  }
}

}  // namespace ardeva::store
