// The quick readers and writers of a field's usual forms (a number as programs write it, eight
// date digits) against the general ones: the base's decimal parser and Qt's calendar. Wherever a
// quick one answers, it answers what the general one would.

#include "base/fixed_point.h"
#include "store/code_page.h"
#include "store/dbf_file.h"
#include "store/store_error.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

namespace ardeva::store {
namespace {

using namespace std::string_view_literals;

// A record holding `text` as its one field, after the deletion flag.
std::string recordOf(std::string_view text) {
  return ' ' + std::string(text);
}

std::string_view withoutBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\0'; };
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  return s;
}

// A numeric field as the general path reads it: nothing when blank or overflowed ("***"), else the
// decimal parser's units at the field's scale or the text's, whichever has more decimals; a
// number too long for the units is a double.
Cell generalReading(std::string_view field, int decimals) {
  Cell cell;
  std::string_view s = withoutBlanks(field);
  if (s.find_first_not_of('*') == std::string_view::npos) return cell;
  size_t point = s.find('.');
  int scale = std::max(decimals, point == std::string_view::npos ? 0 : int(s.size() - point - 1));
  switch (parseDecimal(s, scale, cell.number)) {
    case DecimalParse::Ok:
      cell.scale = scale;
      cell.kind = scale == 0 ? Cell::Kind::Integer : Cell::Kind::Decimal;
      break;
    case DecimalParse::TooLarge:
      cell.real = std::strtod(std::string(s).c_str(), nullptr);
      cell.kind = Cell::Kind::Real;
      break;
    case DecimalParse::NotANumber:
      break;
  }
  return cell;
}

TEST(FieldReadersTest, ANumberReadsAsTheDecimalParserReadsIt) {
  struct Case {
    std::string_view field;
    int decimals;
  };
  const Case cases[] = {
      // Blank.
      {"      ", 0},
      {"      ", 2},
      {"\0\0\0\0\0\0"sv, 0},
      {"\0\0  \0\0\0\0\0\0"sv, 0},
      // Signs.
      {"    42", 0},
      {"   +42", 0},
      {"   -42", 0},
      {"    -0", 0},
      {"   +-4", 0},
      {"   --4", 0},
      {"  - 42", 0},
      {"   42-", 0},
      {"     -", 0},
      {"     +", 0},
      {"-12345678", 0},
      {"  -3.25", 2},
      // Leading and trailing blanks, zero bytes, zeros and tabs.
      {"42    ", 0},
      {"\0\0\0 42"sv, 0},
      {"  42\0\0"sv, 0},
      {"000042", 0},
      {"\t42", 0},
      {"42\t", 2},
      {"\0\0\0\0\0\0\0\0\0\0\0-12.5\0\0"sv, 1},
      {"       1", 0},
      {"12345678", 0},
      {"123456789", 0},
      // Decimals: fewer, as many or more than the field keeps, or none at all.
      {"  1.50", 2},
      {"   1.5", 2},
      {" 1.255", 2},
      {"    .5", 2},
      {"    5.", 2},
      {"    5.", 0},
      {"     .", 2},
      {"  -.50", 2},
      {"  1.50", 0},
      {"     7", 2},
      {" 1.2.3", 2},
      {"  1..2", 2},
      // More digits than 64-bit units hold, at the field's scale or at all.
      {" 123456789012345678", 0},
      {"-123456789012345678", 0},
      {"1234567890123456789", 0},
      {"18446744073709551616", 0},
      {"99999999999999999999", 0},
      {"1234567890123456.78", 2},
      {"12345678901234567", 2},
      {"12345678901234567.8", 2},
      {"0000000000000000000012", 0},
      {"0.000000000000000001", 0},
      // Garbage.
      {"   abc", 0},
      {"   12a", 0},
      {"  1e3 ", 0},
      {"  0x10", 0},
      {"   1,5", 2},
      {"   1 2", 0},
      {" 1 2  ", 0},
      {"1 2", 2},
      {"   1:3", 0},
      {"   4/2", 0},
      {"******", 0},
      {"  ** ", 2},
      {"x    5", 0},
  };
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath("T.DBF");
  DbfFile::create(path, {Column::text("X", 1)});
  DbfFile file(path, "T");
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.field) + "\", " + std::to_string(c.decimals) + " decimals");
    Field f;
    f.type = 'N';
    f.width = int(c.field.size());
    f.decimals = c.decimals;
    f.offset = 1;
    std::string record = recordOf(c.field);
    Cell general = generalReading(c.field, c.decimals);

    Cell read;
    file.decode(record.data(), f, read);
    EXPECT_EQ(read.kind, general.kind);
    if (general.kind == Cell::Kind::Real) {
      EXPECT_EQ(read.real, general.real);
    }
    if (general.kind == Cell::Kind::Integer || general.kind == Cell::Kind::Decimal) {
      EXPECT_EQ(read.number, general.number);
      EXPECT_EQ(read.scale, general.scale);
    }

    // The readers the engine's columns and the indexes use without a Cell.
    qint64 units = 0;
    int scale = 0;
    if (DbfFile::plainNumber(record.data(), f, units, scale)) {
      EXPECT_NE(general.kind, Cell::Kind::Null);
      EXPECT_EQ(units, general.number);
      EXPECT_EQ(scale, general.scale);
    }
    if (auto integer = DbfFile::plainInteger(record.data(), f)) {
      EXPECT_EQ(general.kind, Cell::Kind::Integer);
      EXPECT_EQ(*integer, general.number);
    }
  }
}

TEST(FieldReadersTest, ADateReadOrWrittenIsADayOfQtsCalendar) {
  std::vector<std::string> fields = {
      "20090229", "20080229", "00000000", "        ", std::string(8, '\0'), "19000229", "20000229",
      "21000229", "00010101", "99991231", "20091301", "20090100",           "20090132", "2009010 ",
      " 2009010", "2009-1-5", "2009:105", "2009/105", "+2009010",           "2009 105", "2OO90105",
  };
  for (int year : {0, 1, 1600, 1900, 2000, 2008, 2009, 2100, 9999})
    for (int month = 0; month <= 13; ++month)
      for (int day = 0; day <= 32; ++day)
        fields.push_back(QString::asprintf("%04d%02d%02d", year, month, day).toStdString());
  Field f;
  f.type = 'D';
  f.width = 8;
  f.offset = 1;
  const CodePage& codePage = CodePage::forLanguageDriver(CodePage::kWindows1250);
  for (const std::string& field : fields) {
    SCOPED_TRACE("\"" + field + "\"");
    bool day =
        QDate::fromString(QString::fromLatin1(field.data(), qsizetype(field.size())), u"yyyyMMdd").isValid();
    std::string record = recordOf(field);
    std::string_view digits = DbfFile::dateDigits(record.data(), f);
    EXPECT_EQ(!digits.empty(), day);
    if (!digits.empty()) {
      EXPECT_EQ(digits, field);
    }

    // The same digits written as yyyy-MM-dd.
    if (field.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string iso = field.substr(0, 4) + '-' + field.substr(4, 2) + '-' + field.substr(6, 2);
    Input value{Input::Kind::Text, 0, 0, iso};
    std::string written = recordOf("        ");
    if (day) {
      DbfFile::encode(written.data(), f, codePage, "T", value);
      EXPECT_EQ(written, record);
    } else {
      EXPECT_THROW(DbfFile::encode(written.data(), f, codePage, "T", value), StoreError);
    }
  }
}

}  // namespace
}  // namespace ardeva::store
