/*
 * Turns .dbf files into records and field values and back. A new file is built whole in memory and
 * written in one replacement, while opening one checks its header and field descriptions before
 * any record is touched. Records are then read and written by their place in the file, and the
 * header's count settles which of them belong to the table. Each reading of the state also
 * refreshes the kept header bytes, and a header write starts from those, so the state has to be
 * read before a header is written. Field bytes take a quick path when they have the usual form and
 * a general parser otherwise, and a value to be stored is checked before its bytes are replaced.
 */
#include "store/dbf_file.h"

#include "base/exact_decimal.h"
#include "base/fixed_point.h"
#include "store/field_words.h"
#include "store/store_error.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ardeva::store {

using namespace words;

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
// write() puts this byte last in the header, and the constructor stops reading field descriptions
// where it finds it.
constexpr char kDescriptorEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kGenerationOffset = 16;  // our use of the bytes kept for multi-user systems

// Put together byte by byte, so neither the alignment of p nor the machine's byte order matters.
// The top byte is made unsigned before its shift, since a value of 128 or more shifted by 24 would
// not fit an int.
quint32 le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}
quint16 le16(const unsigned char* p) {
  return quint16(p[0] | (p[1] << 8));
}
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
  // A clock set back also asks again, or the date of the later time would stay until the clock
  // caught up. After midnight the old date can last up to a minute.
  if (!date.isValid() || now < askedAt || now - askedAt >= 60) date = QDate::currentDate(), askedAt = now;
  return date;
}

void stampToday(unsigned char* header) {
  QDate today = currentDate();
  // The year is one byte counted from 1900, so 2024 is stored as 124.
  header[1] = static_cast<unsigned char>(today.year() - 1900);
  header[2] = static_cast<unsigned char>(today.month());
  header[3] = static_cast<unsigned char>(today.day());
}

// Blanks and zero bytes are cut at both ends without copying: the view points into the caller's
// bytes and lasts only as long as they do. A field of blanks gives an empty view.
std::string_view trimmedField(const char* p, int width) {
  std::string_view s(p, size_t(width));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  return s;
}

// Fifteen significant digits are as many as a double carries faithfully, so 0.1 is written as
// "0.1" and not with the tail of its binary form.
std::string realText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// The number the decimal digits s[from, from + length) write.
int numberAt(std::string_view s, size_t from, size_t length) {
  // Nothing is checked here: the caller has made sure that the range holds digits only and is
  // short enough for an int.
  int n = 0;
  for (size_t i = from; i < from + length; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// A day of the Gregorian calendar, as QDate has it, for years of four digits.
bool isValidDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  // 29 February exists in 2000, which 400 divides, and in 2024, but not in 1900.
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A number in the form programs write it, [sign] digits [. digits] between blanks, with at most 18
// digits at the scale (the field's decimals, or more when the text has more), read straight into
// units; false for any other form, which the general parser reads.
Q_ALWAYS_INLINE bool plainDecimal(const char* p, size_t n, int decimals, qint64& units, int& scale) {
  // Without decimals the word-wise reader is tried first. When it declines, the loop below reads
  // the same bytes again from their start.
  if (decimals == 0 && wordInteger(p, n, units)) {
    scale = 0;
    return true;
  }
  size_t i = firstNonBlank(p, n);
  bool negative = false;
  if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
  quint64 value = 0;  // may wrap past 19 digits; more than 18 are refused below
  auto readDigits = [&] {
    size_t from = i;
    for (; i < n; ++i) {
      unsigned digit = static_cast<unsigned char>(p[i]) - unsigned('0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    // The count includes leading zeros, so a number padded with many of them can pass the limit of
    // 18 and go to the general parser.
    return int(i - from);
  };
  int digits = readDigits();
  int fractionDigits = 0;
  if (i < n && p[i] == '.') {
    ++i;
    fractionDigits = readDigits();
    digits += fractionDigits;
  }
  if (i < n && firstNonBlank(p + i, n - i) != n - i) return false;  // only blanks may follow
  scale = std::max(decimals, fractionDigits);
  // With 2 decimals, "12.5" has 3 digits, 1 of them a fraction: 3 + 2 - 1 = 4 digits at the scale,
  // and 125 becomes 1250. "12.345" raises the scale to 3 and gives 12345. A lone sign or point has
  // no digits and is refused. The test comes before the multiplication, so neither it nor a
  // wrapped value can reach the result.
  if (digits == 0 || digits + scale - fractionDigits > 18) return false;
  for (int k = fractionDigits; k < scale; ++k) value *= 10;
  units = negative ? -qint64(value) : qint64(value);
  return true;
}

// An integer as units of 10^-scale, as parsing its decimal text would give them.
DecimalParse scaledInteger(qint64 integer, int scale, qint64& units) {
  // The subtraction is done unsigned because the lowest qint64 has no positive counterpart.
  quint64 magnitude = integer < 0 ? quint64(0) - quint64(integer) : quint64(integer);
  units = 0;
  // Zero fits at any scale, so it is answered before the limit below, which refuses every scale
  // above 18. There the scale is tested first because 18 - scale is an index into the table. At
  // scale 2 the integer must stay under 10^16, and 15 becomes 1500.
  if (integer == 0) return DecimalParse::Ok;
  // At most 18 digits with the decimals.
  if (scale > 18 || magnitude >= quint64(kPowersOfTen[18 - scale])) return DecimalParse::TooLarge;
  units = integer * kPowersOfTen[scale];
  return DecimalParse::Ok;
}

constexpr int kDecimalTextSize = kDecimalTextBesidesDecimals + 255;  // a field's decimals are a byte

// Whether |units| has at most `digits` digits.
bool fitsDigits(qint64 units, int digits) {
  // From 18 digits on no limit is applied here. Below that the bound is the same for both signs:
  // with 3 digits 999 and -999 pass, 1000 does not.
  if (digits >= 18) return true;
  qint64 limit = kPowersOfTen[digits];
  return units < limit && units > -limit;
}

// Expects the name already in upper case, as Field::fromColumn makes it. Ten characters leave a
// closing zero in the 11 bytes a description has for the name, and a digit may not come first.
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
    case Type::Char:
      return QStringLiteral("CHAR(%1)").arg(size);
    case Type::Decimal:
      return QStringLiteral("DECIMAL(%1,%2)").arg(size).arg(scale);
    case Type::Date:
      return QStringLiteral("DATE");
  }
  return {};
}

// The offset is not worked out here: it depends on the fields before this one, and the constructor
// sums it when the file is opened.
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
      // One place is added for the sign and, with decimals, one for the point: DECIMAL(10,2) takes
      // 12 bytes.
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

// The reverse of the width in fromColumn: 12 bytes with 2 decimals leave 12 - 1 - 1 - 2 = 8 digits
// before the point. A file's field may be too narrow for that sum, as 3 bytes with 2 decimals are,
// and then has none.
int Field::integerDigits() const {
  return std::max(0, width - 1 - (decimals > 0 ? 1 : 0) - decimals);
}

QString Field::sqlType() const {
  switch (type) {
    case 'C':
      return QStringLiteral("CHAR(%1)").arg(width);
    case 'N':
    case 'F':
      return QStringLiteral("DECIMAL(%1,%2)").arg(integerDigits() + decimals).arg(decimals);
    case 'D':
      return QStringLiteral("DATE");
    case 'L':
      return QStringLiteral("LOGICAL");
    default:
      return QStringLiteral("CHAR(%1)").arg(width);
  }
}

// Returns an empty text when the column can be created. The name is judged in upper case, so small
// letters are accepted, and a scale equal to the size is allowed: DECIMAL(2,2) holds only
// fractions.
QString columnProblem(const Column& column) {
  Field f = Field::fromColumn(column);
  if (!isValidName(f.name)) return QStringLiteral("numele de coloana \"%1\" nu este valid").arg(column.name);
  bool sizeOk = column.type == Column::Type::Char ? column.size >= 1 && column.size <= 254
                : column.type == Column::Type::Decimal
                    ? column.size >= 1 && column.size <= Column::kMaxDigits && column.scale >= 0 &&
                          column.scale <= column.size
                    : true;
  if (!sizeOk) return QStringLiteral("tipul %1 al coloanei %2 nu este valid").arg(column.sqlType(), f.name);
  return {};
}

// Besides error messages, encode() reads dates and logical values through this text, so a change
// of form here changes what it accepts: the integer 1 and the real 1.0 both come out as "1".
QString describe(const Input& value) {
  switch (value.kind) {
    case Input::Kind::Null:
      return QStringLiteral("NULL");
    case Input::Kind::Integer:
      return QString::number(value.integer);
    case Input::Kind::Real:
      return QString::fromStdString(realText(value.real));
    case Input::Kind::Text:
      return QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
  }
  return {};
}

void DbfFile::create(const QString& path, const std::vector<Column>& columns, platform::Outlasts outlasts) {
  QString table = QFileInfo(path).completeBaseName();
  // Throws, so the first problem ends the creation, and since every column is checked before
  // write() is called, no file has been touched by then.
  auto refuse = [&](const QString& why) {
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi creata: %2.").arg(table, why));
  };
  if (columns.empty()) refuse(QStringLiteral("nu are nicio coloana"));
  std::vector<Field> fields;
  for (const Column& column : columns) {
    QString problem = columnProblem(column);
    if (!problem.isEmpty()) refuse(problem);
    Field f = Field::fromColumn(column);
    // Names are compared after their change to upper case, so "Cod" and "COD" count as the same
    // column.
    for (const Field& earlier : fields)
      if (earlier.name == f.name) refuse(QStringLiteral("coloana %1 apare de doua ori").arg(f.name));
    fields.push_back(f);
  }
  write(path, 0x03, CodePage::kWindows1250, fields, {}, 0, outlasts);
}

// The caller answers for `records` holding exactly `count` records of the length these fields
// give, deletion bytes included: the count goes into the header unchecked.
void DbfFile::write(const QString& path, quint8 version, quint8 languageDriver,
                    const std::vector<Field>& fields, const std::string& records, qint64 count,
                    platform::Outlasts outlasts) {
  // Every record begins with its deletion byte, hence the 1 before the widths are added.
  int recordLength = 1;
  for (const Field& f : fields) recordLength += f.width;
  // Three fields give 32 + 3 * 32 + 1 = 129 bytes, the last being the end mark of the
  // descriptions.
  qint64 headerLength = kHeaderSize + kDescriptorSize * qint64(fields.size()) + 1;

  // The zero fill matters: it starts the generation at 0, ends each field name and leaves the
  // bytes not set below empty.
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
    // A text width takes two bytes, 300 being stored as 44 and 1 (44 + 256). For the other types
    // the second byte holds the decimals.
    d[17] = static_cast<unsigned char>(fields[i].type == 'C' ? fields[i].width >> 8 : fields[i].decimals);
  }
  header[size_t(headerLength) - 1] = kDescriptorEnd;

  QString error;
  // An empty table is the header followed at once by the end-of-file mark.
  if (!platform::writeFileReplacing(path, {header, records, std::string_view(&kEndOfFile, 1)}, &error,
                                    outlasts))
    throw StoreError(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, error));
}

DbfFile::DbfFile(const QString& path, const QString& table) : table_(table) {
  if (!file_.open(path, platform::File::Mode::ReadWrite)) {
    // The error is taken before the second attempt, because it tells why writing is impossible. It
    // goes into the exception when reading fails as well, and into whyReadOnly() when reading
    // works.
    QString error = file_.error();
    if (!file_.open(path, platform::File::Mode::ReadOnly))
      throw StoreError(QStringLiteral("Tabela %1 nu poate fi deschisa: %2").arg(table, error));
    readOnly_ = true;
    writeError_ = error;
  }
  qint64 size = file_.size();
  unsigned char h[kHeaderSize];
  if (size < kHeaderSize || file_.readAt(0, h, kHeaderSize) != kHeaderSize)
    damaged(QStringLiteral("antetul este incomplet"));
  version_ = h[0];
  if ((version_ & 0x07) == 0x04) damaged(QStringLiteral("formatul dBase 7 nu este acceptat"));
  headerLength_ = le16(h + 8);
  recordLength_ = le16(h + 10);
  // The record length is refused at 0 here because readState() and disagreement() divide by it.
  if (headerLength_ < kHeaderSize + 1 || recordLength_ < 1) damaged(QStringLiteral("antetul nu este valid"));
  if (headerLength_ > size) damaged(QStringLiteral("fisierul este mai scurt decat antetul sau"));
  codePage_ = &CodePage::forLanguageDriver(h[29]);

  std::string descriptors(size_t(headerLength_), '\0');
  file_.readAt(0, descriptors.data(), headerLength_);
  // Byte 0 of a record is its deletion mark, so the first field starts at 1.
  int offset = 1;
  // Ends at the mark or where no whole description fits any more. Header bytes after the mark are
  // passed over.
  for (qint64 at = kHeaderSize;
       at + kDescriptorSize <= headerLength_ && descriptors[size_t(at)] != kDescriptorEnd;
       at += kDescriptorSize) {
    const auto* d = reinterpret_cast<const unsigned char*>(descriptors.data() + at);
    Field f;
    // A name that fills all 11 bytes has no closing zero, so the length is bounded. Upper case
    // makes the test for duplicates ignore letter case.
    f.name = QString::fromLatin1(reinterpret_cast<const char*>(d),
                                 qsizetype(strnlen(reinterpret_cast<const char*>(d), 11)))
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
  // The sum includes the deletion byte. Once it matches, every field lies within its record, which
  // the field readers rely on without checking again.
  if (offset != recordLength_)
    damaged(QStringLiteral("latimile campurilor (%1) nu corespund lungimii inregistrarii (%2)")
                .arg(offset)
                .arg(recordLength_));
}

QString DbfFile::whyReadOnly() const {
  return QStringLiteral("Tabela %1 nu poate fi scrisa: fisierul %2 poate fi doar citit (%3).")
      .arg(table_, file_.path(), writeError_);
}

// Always throws, so the checks in the constructor need no return after a call.
void DbfFile::damaged(const QString& why) const {
  throw StoreError(QStringLiteral("Fisierul %1 este deteriorat: %2.").arg(file_.path(), why));
}

// Returns -1 when there is no such field. At most one can match, as the constructor refuses names
// that appear twice.
int DbfFile::fieldIndex(QStringView name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// Returns an empty text when header and file agree. With 20-byte records and a count of 5, both
// 100 and 101 bytes after the header agree, the extra one being the end mark. With 107 bytes the
// counts match but 7 bytes of an unfinished record are reported.
QString DbfFile::disagreement() {
  State s = readState();
  // Reads the header bytes that readState() has just refreshed, so that call has to come first.
  qint64 counted = le32(reinterpret_cast<const unsigned char*>(header_.data()) + 4);
  qint64 complete = (s.size - headerLength_) / recordLength_, rest = (s.size - headerLength_) % recordLength_;
  bool endMark = rest == 1 && complete == counted;
  if (complete == counted && (rest == 0 || endMark)) return {};
  QString why = QStringLiteral("antetul numara %1 inregistrari, iar fisierul are %2 inregistrari intregi")
                    .arg(counted)
                    .arg(complete);
  if (rest > 1) why += QStringLiteral(" si %1 octeti dintr-una neterminata").arg(rest);
  return why;
}

DbfFile::State DbfFile::readState() {
  qint64 size = 0, modified = 0;
  if (!file_.status(size, modified))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
  return readState(size, modified);
}

// Also replaces the kept header, from which writeHeader() and disagreement() work.
DbfFile::State DbfFile::readState(qint64 size, qint64 modified) {
  State s;
  s.modified = modified;
  s.size = size;
  if (file_.readAt(0, header_.data(), kHeaderSize) != kHeaderSize)
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
  const auto* h = reinterpret_cast<const unsigned char*>(header_.data());
  // A file cut shorter than its header would give a negative count, which becomes 0.
  qint64 complete = std::max<qint64>(0, (size - headerLength_) / recordLength_);
  // The smaller count wins. A header that counts 10 over a file of 8 whole records gives 8, so no
  // read runs past the end. A header of 8 over 10 gives 8 too, so records written but not yet
  // counted stay out of the table.
  s.records = std::min<qint64>(le32(h + 4), complete);
  s.generation = le32(h + kGenerationOffset);
  return s;
}

// `out` must have room for `count` whole records, deletion bytes included. A read that comes back
// short is an error and not a smaller result.
void DbfFile::readRecords(qint64 first, qint64 count, char* out) {
  qint64 bytes = count * recordLength_;
  if (file_.readAt(headerLength_ + first * recordLength_, out, bytes) != bytes)
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi citita: %2").arg(table_, file_.error()));
}

// Writes over the records in their place. Neither the count nor the generation changes until
// writeHeader() is called.
void DbfFile::writeRecords(qint64 first, const char* records, qint64 count) {
  if (!file_.writeAt(headerLength_ + first * recordLength_, records, count * recordLength_))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
}

// The header is left alone, so readState() goes on ignoring the new records until writeHeader()
// raises the count.
void DbfFile::writeRecordsAtEnd(qint64 at, const char* records, qint64 count) {
  // The records in one write, then the end mark; the header counts them last.
  Region region = endRegion(at, count);
  // The last byte of the region belongs to the end mark, and the records fill what comes before
  // it.
  qint64 end = region.offset + region.length - 1;
  if (!file_.writeAt(region.offset, records, end - region.offset) || !file_.writeAt(end, &kEndOfFile, 1))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
}

void DbfFile::writeHeader(qint64 records, quint32 generation) {
  // Works on a copy of the header last read, so the version, the code page and every other byte
  // not set here keep their values. The kept header changes only after the write has succeeded.
  std::array<char, kHeaderSize> header = header_;
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  stampToday(h);
  putLe32(h + 4, quint32(records));
  putLe32(h + kGenerationOffset, generation);
  if (!file_.writeAt(0, h, kHeaderSize))
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi scrisa: %2").arg(table_, file_.error()));
  header_ = header;
}

// The leading blank marks the record as live, where a deleted one has '*'. Blanks in a field read
// as null, and a logical field says the same with '?'.
std::string DbfFile::blankRecord() const {
  std::string record(size_t(recordLength_), ' ');
  for (const Field& f : fields_)
    if (f.type == 'L') record[size_t(f.offset)] = '?';
  return record;
}

void DbfFile::decode(const char* record, const Field& f, Cell& out) const {
  const char* p = record + f.offset;
  // Set first, so every return below that does not choose a kind leaves the value null.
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
      // A blank field is null, and so is one filled with asterisks, which dBase programs write
      // when a number does not fit.
      if (s.empty() || s.find_first_not_of('*') == std::string_view::npos) return;
      size_t point = s.find('.');
      // Text with more decimals than the field declares keeps them: "1.234" in a field of 2
      // decimals is read at scale 3. Text that is no number at all leaves the cell null.
      if (point != std::string_view::npos) scale = std::max(scale, int(s.size() - point - 1));
      // A number too long for 64-bit units at its scale is still a number, read as a double.
      DecimalParse parsed = parseDecimal(s, scale, out.number);
      if (parsed == DecimalParse::Ok) {
        out.scale = scale;
        out.kind = scale == 0 ? Cell::Kind::Integer : Cell::Kind::Decimal;
      } else if (parsed == DecimalParse::TooLarge) {
        out.real = std::strtod(std::string(s).c_str(), nullptr);
        out.kind = Cell::Kind::Real;
      }
      return;
    }
    case 'D': {
      char iso[10];
      if (!isoDate(record, f, iso)) return;
      out.text.assign(iso, sizeof iso);
      out.kind = Cell::Kind::Text;
      return;
    }
    case 'L': {
      char c = *p;
      // strchr also finds the closing zero of its list, so without the test of c a zero byte would
      // count as a match. Any other character, '?' included, stays null.
      if (std::strchr("TtYy", c) && c) out.number = 1, out.kind = Cell::Kind::Integer;
      if (std::strchr("FfNn", c) && c) out.number = 0, out.kind = Cell::Kind::Integer;
      return;
    }
    default: {
      // The view points either into the record or into out.text. Only the first kind still has to
      // be copied.
      std::string_view s = text(record, f, out.text);
      if (s.empty()) return;
      if (s.data() != out.text.data()) out.text.assign(s);
      out.kind = Cell::Kind::Text;
    }
  }
}

// False means the field was not read, not that it is null: the caller must then go through
// decode(), and units and scale mean nothing.
bool DbfFile::plainNumber(const char* record, const Field& f, qint64& units, int& scale) {
  return f.isNumeric() && plainDecimal(record + f.offset, size_t(f.width), f.decimals, units, scale);
}

std::optional<qint64> DbfFile::integerOfOtherForm(const char* record, const Field& f) {
  qint64 units = 0;
  int scale = 0;
  // The scale is 0 only when no digit follows a point: "12." gives 12, while "12.0" has scale 1
  // and gives nothing.
  if (!f.isInteger() || !plainDecimal(record + f.offset, size_t(f.width), 0, units, scale) || scale != 0)
    return std::nullopt;
  return units;
}

// Writes exactly 10 characters and no closing zero, so the caller supplies one if it needs it. On
// false the buffer is untouched.
bool DbfFile::isoDate(const char* record, const Field& f, char* iso) {
  std::string_view s = dateDigits(record, f);
  if (s.empty()) return false;
  std::memcpy(iso, s.data(), 4);
  iso[4] = '-';
  std::memcpy(iso + 5, s.data() + 4, 2);
  iso[7] = '-';
  std::memcpy(iso + 8, s.data() + 6, 2);
  return true;
}

// An empty view stands for blanks, for anything but eight digits and for a day that does not
// exist. Otherwise the view points into the record.
std::string_view DbfFile::dateDigits(const char* record, const Field& f) {
  const char* p = record + f.offset;
  std::string_view s = f.width == 8 ? std::string_view(p, 8) : trimmedField(p, f.width);
  if (s.size() != 8) return {};
  quint64 word = eightBytes(s.data());
  if (nonDigits(word)) return {};
  // 20240229 splits into 20240229 / 10000 = 2024, 202402 % 100 = 2 and 20240229 % 100 = 29.
  quint32 yyyymmdd = eightDigits(word & kDigitValues);
  return isValidDate(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100))
             ? s
             : std::string_view();
}

// The returned view is of `decoded`, so it holds only until that string is changed.
std::string_view DbfFile::decodedText(const char* p, size_t n, std::string& decoded) const {
  decoded.clear();
  codePage_->decode(p, n, decoded);
  return decoded;
}

void DbfFile::refuse(const Field& f, const QString& table, const Input& value, const QString& why) {
  // A long text is quoted by its first characters, so that the message stays readable.
  constexpr int kQuoted = 80;
  QString text = describe(value);
  // Counts a surrogate pair as one character, so the cut never falls between its halves.
  qsizetype end = 0;
  for (int n = 0; n < kQuoted && end < text.size(); ++n)
    end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
  if (end < text.size()) text = text.left(end) + QStringLiteral("...");
  throw StoreError(QStringLiteral("Valoarea \"%1\" %2 in coloana %3 (%4) a tabelei %5.")
                       .arg(text, why, f.name, f.sqlType(), table));
}

// The result may point into `text` or into the cell, and both must outlive it.
Input DbfFile::input(const Cell& cell, std::string& text) {
  switch (cell.kind) {
    case Cell::Kind::Null:
      return {};
    case Cell::Kind::Integer:
      return {Input::Kind::Integer, cell.number};
    case Cell::Kind::Decimal:
      // A decimal travels as text and not as a double, so its digits arrive exactly: 1250 units at
      // scale 2 become "12.50".
      text = formatDecimal(cell.number, cell.scale);
      return {Input::Kind::Text, 0, 0, text};
    case Cell::Kind::Real:
      return {Input::Kind::Real, 0, cell.real};
    case Cell::Kind::Text:
      return {Input::Kind::Text, 0, 0, cell.text};
  }
  return {};
}

// Fills the whole number, date or text field at its offset. Each refusal throws before a byte of
// the field is written, so a value that is turned down leaves the old one in the record.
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
        // Infinity and NaN have no decimal digits, so they are turned away before any conversion.
        if (!std::isfinite(value.real))
          refuse(f, table, value, QStringLiteral("nu este un numar si nu poate fi scrisa"));
        // A double that does not convert exactly goes through its text of 15 digits, so that the
        // decimal it shows is stored and not the noise of its binary form.
        if (!exactUnits(value.real, f.decimals, units))
          parsed = parseDecimal(realText(value.real), f.decimals, units);
      } else {
        std::string_view text = trimmedField(value.text.data(), int(value.text.size()));
        // Text of blanks alone empties the field, just as null does.
        if (text.empty()) {
          std::memset(p, ' ', size_t(f.width));
          return;
        }
        parsed = parseDecimal(text, f.decimals, units);
      }
      if (parsed == DecimalParse::NotANumber)
        refuse(f, table, value, QStringLiteral("nu este un numar si nu poate fi scrisa"));
      // The digits are limited as well as the width, so the sign's place is not used for a digit.
      // DECIMAL(4,2) has 6 bytes, and "123.45" would fill them, but its 12345 units exceed 4
      // digits and are refused.
      if (parsed == DecimalParse::TooLarge || !fitsDigits(units, f.integerDigits() + f.decimals))
        refuse(f, table, value, QStringLiteral("nu incape"));
      std::array<char, kDecimalTextSize> buffer;
      // The text is built backwards from the end of the buffer, so the view lies inside it, and
      // the step below may change it in place.
      std::string_view text = decimalText(units, f.decimals, buffer.data() + buffer.size());
      size_t first = units < 0 ? 1 : 0;
      if (int(text.size()) > f.width && text[first] == '0') {  // "-.5" in N(3,1)
        // "-0.5" is 4 characters for 3 places. The sign is copied over the zero and the first
        // character dropped, leaving "-.5". Without a sign the zero is simply dropped.
        buffer[size_t(text.data() - buffer.data()) + first] = text[0];
        text.remove_prefix(1);
      }
      if (int(text.size()) > f.width) refuse(f, table, value, QStringLiteral("nu incape"));
      // Numbers stand at the right of the field, with blanks before them.
      std::memset(p, ' ', size_t(f.width - int(text.size())));
      std::memcpy(p + f.width - int(text.size()), text.data(), text.size());
      return;
    }
    case 'D': {
      // Only text can be a date: the integer 20240229 is refused although its digits would form
      // one.
      if (value.kind != Input::Kind::Text)
        refuse(f, table, value, QStringLiteral("nu este o data si nu poate fi scrisa"));
      // The usual form, yyyy-MM-dd, is copied digit by digit; the others go through QDate.
      std::string_view iso = value.text;
      auto digitsAt = [&](size_t from, size_t length) {
        return iso.substr(from, length).find_first_not_of("0123456789") == std::string_view::npos;
      };
      if (iso.size() == 10 && iso[4] == '-' && iso[7] == '-' && digitsAt(0, 4) && digitsAt(5, 2) &&
          digitsAt(8, 2)) {
        // A day that does not exist, such as 2023-02-29, falls through to the parsers below, which
        // do not accept it either, and is refused there with the usual message.
        if (isValidDate(numberAt(iso, 0, 4), numberAt(iso, 5, 2), numberAt(iso, 8, 2))) {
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
      // The forms are tried in turn, so 29.02.2024 and 20240229 are accepted too.
      if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
      if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
      // The field has four digits for the year, hence the limits.
      if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        refuse(f, table, value, QStringLiteral("nu este o data si nu poate fi scrisa"));
      QByteArray digits = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
      std::memcpy(p, digits.constData(), 8);
      return;
    }
    case 'L': {
      // Going through text lets numbers, letters of either case and surrounding blanks share one
      // test. An empty text is none of the accepted values and is refused, unlike in the number
      // and date fields.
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
      // Owns the digits when a number is stored in a text field: utf8 only points at them, so it
      // must live as long as that view.
      std::string number;
      std::string_view utf8 = value.text;
      if (value.kind != Input::Kind::Text)
        utf8 = number =
            value.kind == Input::Kind::Integer ? std::to_string(value.integer) : realText(value.real);
      while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
      // ASCII is the same in every code page: most texts go into the record as they are.
      std::string encoded;
      // Blanks at the end are gone by now, so "AB   " fits CHAR(2): padding would make them look
      // the same anyway.
      std::string_view bytes = utf8;
      if (!isAsciiWithoutZeros(utf8.data(), utf8.size())) {
        char32_t missing = 0;
        if (!codePage.encode(utf8, encoded, &missing))
          refuse(f, table, value,
                 QStringLiteral("contine caracterul \"%1\", care nu exista in pagina de cod a tabelei, si nu "
                                "poate fi scrisa")
                     .arg(QString::fromUcs4(&missing, 1)));
        bytes = encoded;
      }
      // The width is measured in bytes of the code page, after the conversion: "é" takes two bytes
      // in UTF-8 but one in Windows-1250.
      if (int(bytes.size()) > f.width) refuse(f, table, value, QStringLiteral("nu incape"));
      std::memcpy(p, bytes.data(), bytes.size());
      std::memset(p + bytes.size(), ' ', size_t(f.width) - bytes.size());
      return;
    }
    default:
      // A field of another type can be read as text by decode() and set to null above, but no
      // other value can be stored in it.
      refuse(f, table, value, QStringLiteral("nu poate fi scrisa (tipul de camp nu este acceptat)"));
  }
}

}  // namespace ardeva::store
