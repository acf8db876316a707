#pragma once

#include "platform/file.h"
#include "store/code_page.h"
#include "store/column.h"
#include "store/field_words.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardeva::store {

// One field of a dBase record.
struct Field {
  QString name;     // upper case, at most 10 characters
  char type = 'C';  // C, N, F, D, L; any other letter is read as raw text and cannot be written
  int width = 0;
  int decimals = 0;
  int offset = 0;  // within the record; byte 0 is the deletion flag

  static Field fromColumn(const Column& column);
  bool isNumeric() const { return type == 'N' || type == 'F'; }
  bool isInteger() const { return isNumeric() && decimals == 0; }
  // Digits before the point that every value may have, negative ones included (one place is kept
  // for the sign): N(7,0) holds DECIMAL(6,0), N(10,4) holds DECIMAL(8,4).
  int integerDigits() const;
  // The type as SQL names it: CHAR(40), DECIMAL(6,0), DATE, LOGICAL.
  QString sqlType() const;
};

// A decoded field value.
struct Cell {
  enum class Kind { Null, Integer, Decimal, Real, Text } kind = Kind::Null;
  qint64 number = 0;  // Integer, or Decimal as units of 10^-scale
  int scale = 0;
  double real = 0;
  std::string text;  // UTF-8; dates as yyyy-MM-dd
};

// A value to be written into a field, as the SQL engine hands it over.
struct Input {
  enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
  qint64 integer = 0;
  double real = 0;
  std::string_view text;  // UTF-8
};

// A value to be written that holds its own text.
struct Value {
  Input::Kind kind = Input::Kind::Null;
  qint64 integer = 0;
  double real = 0;
  std::string text;

  Input input() const { return {kind, integer, real, text}; }
};

// A .dbf file: the header, the field layout and the records, read and written at their offsets.
// Files of other programs (dBase III/IV, C N F D L fields) open as they are; a damaged file either
// opens with an error naming it or yields the complete records it holds.
class DbfFile {
 public:
  // Creates the file (replacing any) with the fields of the columns, no records, Windows-1250.
  static void create(const QString& path, const std::vector<Column>& columns,
                     platform::Outlasts outlasts = platform::Outlasts::PowerCut);
  // Writes a file with the given layout and record bytes (already in that layout), through a
  // temporary file that replaces `path` at the end.
  static void write(const QString& path, quint8 version, quint8 languageDriver,
                    const std::vector<Field>& fields, const std::string& records, qint64 count,
                    platform::Outlasts outlasts = platform::Outlasts::PowerCut);

  // Opens for reading and writing (read-only when the file allows no more); throws StoreError.
  DbfFile(const QString& path, const QString& table);

  const QString& path() const { return file_.path(); }
  const QString& table() const { return table_; }
  const std::vector<Field>& fields() const { return fields_; }
  int fieldIndex(QStringView name) const;  // -1 when absent
  int recordLength() const { return recordLength_; }
  qint64 headerLength() const { return headerLength_; }
  quint8 version() const { return version_; }
  const CodePage& codePage() const { return *codePage_; }
  bool readOnly() const { return readOnly_; }
  // Why a read-only file cannot be changed, for the user: the table, the file and the system's reason.
  QString whyReadOnly() const;
  platform::File& file() { return file_; }

  struct State {
    qint64 records = 0;      // complete records present, at most the header's count
    quint32 generation = 0;  // bumped by every commit that changes existing records
    qint64 modified = 0;
    qint64 size = 0;  // of the file
  };
  // What the header's record count and the file's length do not agree on, for the user; empty when
  // the file ends after the records counted (with or without the end mark). A file that disagrees
  // is read as far as both go.
  QString disagreement();
  State readState();
  // The same for the size and time of change already asked of the file.
  State readState(qint64 size, qint64 modified);

  // The header as the last readState() read it or writeHeader() wrote it.
  std::string header() const { return std::string(header_.begin(), header_.end()); }

  void readRecords(qint64 first, qint64 count, char* out);
  // Writes `count` records side by side from `first` on.
  void writeRecords(qint64 first, const char* records, qint64 count);
  // Writes records at `at` followed by the end-of-file mark.
  void writeRecordsAtEnd(qint64 at, const char* records, qint64 count);
  // The bytes of the file that writeRecordsAtEnd(at, ..., count) writes.
  struct Region {
    qint64 offset;
    qint64 length;
  };
  Region endRegion(qint64 at, qint64 count) const {
    return {headerLength_ + at * recordLength_, count * recordLength_ + 1};
  }
  // Stores the record count and today's date; bumps the generation when existing records changed.
  void writeHeader(qint64 records, quint32 generation);

  void decode(const char* record, int field, Cell& out) const { decode(record, fields_[size_t(field)], out); }
  // The same for a field of this file's code page at another place: `record` holds it at its offset.
  void decode(const char* record, const Field& field, Cell& out) const;
  // The yyyyMMdd digits of a date field that holds a valid date, else nothing; they order as the
  // dates do.
  std::string_view dateDigits(const char* record, int field) const {
    return dateDigits(record, fields_[size_t(field)]);
  }
  static std::string_view dateDigits(const char* record, const Field& field);
  // The yyyy-MM-dd text of a date field that holds a valid date, its ten characters written to
  // `iso`; false else.
  static bool isoDate(const char* record, const Field& field, char* iso);
  // The value of a numeric field in the form programs write it ("   42", "  2.50"), as units of
  // 10^-scale, read without a Cell; false for any other field or form, which decode() reads.
  static bool plainNumber(const char* record, const Field& field, qint64& units, int& scale);
  // The same for an integer field holding a whole number.
  std::optional<qint64> plainInteger(const char* record, int field) const {
    return plainInteger(record, fields_[size_t(field)]);
  }
  static std::optional<qint64> plainInteger(const char* record, const Field& field) {
    qint64 value = 0;
    if (field.isInteger() && words::wordInteger(record + field.offset, size_t(field.width), value))
      return value;
    return integerOfOtherForm(record, field);
  }
  // The text of a character field without its trailing blanks, as UTF-8: the record's own bytes
  // when they are ASCII without zero bytes, else decoded into `decoded`.
  std::string_view text(const char* record, int field, std::string& decoded) const {
    return text(record, fields_[size_t(field)], decoded);
  }
  std::string_view text(const char* record, const Field& field, std::string& decoded) const {
    const char* p = record + field.offset;
    size_t n = words::endOfNonBlank(p, size_t(field.width));
    if (words::isAsciiWithoutZeros(p, n)) return {p, n};
    return decodedText(p, n, decoded);
  }
  // Throws StoreError naming table, column and value when the value does not fit.
  void encode(char* record, int field, const Input& value) const {
    encode(record, fields_[size_t(field)], *codePage_, table_, value);
  }
  // The same for a field of a layout that has no file yet, in the given code page.
  static void encode(char* record, const Field& field, const CodePage& codePage, const QString& table,
                     const Input& value);
  // A decoded value as a value to be written: a Decimal as its decimal text, kept in `text`.
  static Input input(const Cell& cell, std::string& text);
  std::string blankRecord() const;

 private:
  // The readers above for the values in other forms.
  static std::optional<qint64> integerOfOtherForm(const char* record, const Field& field);
  std::string_view decodedText(const char* p, size_t n, std::string& decoded) const;
  [[noreturn]] void damaged(const QString& why) const;
  [[noreturn]] static void refuse(const Field& field, const QString& table, const Input& value,
                                  const QString& why);

  QString table_;
  platform::File file_;
  bool readOnly_ = false;
  QString writeError_;  // why it did not open for writing
  quint8 version_ = 0x03;
  const CodePage* codePage_ = nullptr;
  std::vector<Field> fields_;
  int recordLength_ = 0;
  qint64 headerLength_ = 0;
  std::array<char, 32> header_{};
};

// Why a column cannot be a field of a table (its name or type), or nothing when it can.
QString columnProblem(const Column& column);

// Text of an input value for messages: the value as the user would see it.
QString describe(const Input& value);

}  // namespace ardeva::store
