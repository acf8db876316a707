// The .dbf files themselves: the layout we write, files of other programs, damaged files,
// packing and restructuring.

#include "store/dbf_file.h"
#include "store/database.h"
#include "store/store_error.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ardeva::store {
namespace {

using test::readFile;
using test::writeFile;
using namespace std::string_view_literals;

// One column of a hand-built file. The values go into the descriptor unchecked, so the name must
// fit the bytes before the type at offset 11, and the width must fit one byte.
struct RawField {
  const char* name;
  char type;
  int width;
  int decimals;
};

// A dBase file as another program would write it. `count` is what the header claims (-1: the
// number of records); `headerGap` adds bytes after the descriptors, as FoxPro does.
QByteArray rawDbf(const std::vector<RawField>& fields, const std::vector<QByteArray>& records, int count = -1,
                  quint8 version = 0x03, quint8 driver = 0x64, int headerGap = 0) {
  // Starts at 1 for the deletion flag that precedes the fields. Records are appended as given and
  // never checked against this length, so a caller passes full-width records unless it wants a
  // damaged file.
  int recordLength = 1;
  for (const RawField& f : fields) recordLength += f.width;
  // File header, one 32-byte descriptor per field, the terminator, then the gap. Five fields with
  // a gap of 263 give 32 + 160 + 1 + 263 = 456, stored below as 0xC8, 0x01.
  int headerLength = 32 + 32 * int(fields.size()) + 1 + headerGap;
  QByteArray h(32, '\0');
  h[0] = char(version);
  // Date of last update as dBase stores it: years since 1900, month, day, here 15 January 2009.
  h[1] = 109, h[2] = 1, h[3] = 15;
  quint32 n = count < 0 ? quint32(records.size()) : quint32(count);
  // The count is little-endian whatever the host's byte order, like the two lengths below it.
  for (int i = 0; i < 4; ++i) h[4 + i] = char((n >> (8 * i)) & 0xFF);
  h[8] = char(headerLength & 0xFF), h[9] = char(headerLength >> 8);
  h[10] = char(recordLength & 0xFF), h[11] = char(recordLength >> 8);
  // Byte 29 is the language driver, from which a reader learns the code page of the text.
  h[29] = char(driver);
  for (const RawField& f : fields) {
    QByteArray d(32, '\0');
    // Replaces exactly as many bytes as it inserts, so the descriptor stays 32 bytes long and the
    // rest of the name remains zero-filled.
    d.replace(0, int(strlen(f.name)), f.name);
    d[11] = f.type;
    d[16] = char(f.width);
    d[17] = char(f.decimals);
    h += d;
  }
  // The terminator comes before the gap, and both are counted in the header length. A reader that
  // takes the records to start right after 0x0D would land in the gap. No end mark is written
  // here; callers append 0x1A where they want one.
  h += '\x0D';
  h += QByteArray(headerGap, '\0');
  for (const QByteArray& r : records) h += r;
  return h;
}

// Each test gets its own empty directory, which is removed with the fixture. A Database local to
// the test body is destroyed before it.
class DbfFileTest : public ::testing::Test {
 protected:
  QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }
  QTemporaryDir dir;
};

TEST_F(DbfFileTest, CreatedFileHasTheAgreedHeaderAndWidths) {
  {
    // The block ends the database's life before the file's bytes are read back.
    Database db(dir.path());
    db.exec(
        "CREATE TABLE Datorii (IDDAT DECIMAL(10,0), SUMA DECIMAL(6,0), CANT DECIMAL(8,4), NUMEP CHAR(40), "
        "DINDATA DATE)");
    db.exec("INSERT INTO Datorii VALUES (1, -999999, 1500, 'x', '2009-03-31')");
  }
  QByteArray f = readFile(path("Datorii.dbf"));
  // An assertion rather than an expectation, because the lines below index into the header and
  // would run past the end of a short file.
  ASSERT_GT(f.size(), 32);
  EXPECT_EQ(quint8(f[0]), 0x03);
  EXPECT_EQ(quint8(f[4]), 1);      // record count
  EXPECT_EQ(quint8(f[28]), 0);     // no production index
  EXPECT_EQ(quint8(f[29]), 0xC8);  // Windows-1250
  EXPECT_EQ(f.back(), '\x1A');
  struct Expected {
    int width, decimals;
    char type;
  };
  // A number is stored wider than its declared digits: one character for the sign and, if it has
  // decimals, one for the point. DECIMAL(10,0) takes 11, DECIMAL(8,4) takes 8 + 2 = 10. CHAR keeps
  // its width and a date takes 8.
  const Expected expected[] = {{11, 0, 'N'}, {7, 0, 'N'}, {10, 4, 'N'}, {40, 0, 'C'}, {8, 0, 'D'}};
  for (int i = 0; i < 5; ++i) {
    const char* d = f.constData() + 32 + 32 * i;
    EXPECT_EQ(d[11], expected[i].type) << i;
    EXPECT_EQ(quint8(d[16]), expected[i].width) << i;
    EXPECT_EQ(quint8(d[17]), expected[i].decimals) << i;
  }
  // The casts to quint8 keep a byte of 0x80 or more from turning negative and spoiling the sum.
  // The shift binds tighter than the |.
  int headerLength = quint8(f[8]) | quint8(f[9]) << 8;
  // The slice is the deletion flag, 11 characters of IDDAT and 7 of SUMA. The first blank is
  // therefore the flag of a live record, and -999999 fills its field to the last character, sign
  // included.
  EXPECT_EQ(f.mid(headerLength, 1 + 11 + 7), QByteArray("           1-999999"));
  // CANT starts at 1 + 11 + 7 = 19. The value 1500 is padded to the field's four decimals and
  // aligned right.
  EXPECT_EQ(f.mid(headerLength + 19, 10), QByteArray(" 1500.0000"));
}

TEST_F(DbfFileTest, ReadsFilesOfOtherProgramsWithTheirCodePageAndFieldTypes) {
  // DOS 852 text (ă â î ş ţ), an F field, a logical field, a header with a gap after the descriptors.
  std::vector<RawField> fields = {{"NUME", 'C', 10, 0},
                                  {"SUPR", 'F', 8, 2},
                                  {"NR", 'N', 4, 0},
                                  {"ACTIV", 'L', 1, 0},
                                  {"DATA", 'D', 8, 0}};
  // The pieces must match the field widths: five encoded bytes and five blanks for NUME, then 8,
  // 4, 1 and 8. With the flag that makes 32 bytes.
  QByteArray record1 = QByteArray(" ") + QByteArray("\xC7\x83\x8C\xAD\xEE", 5) + "     " + "   12.50" +
                       "  -3" + "T" + "20090115";
  // The empty forms other programs use: blanks for numbers and dates, a question mark for an unset
  // logical. All four are expected as NULL below.
  QByteArray record2 = QByteArray(" ") + "Ion       " + "        " + "    " + "?" + "        ";
  QByteArray deleted = QByteArray("*") + "Sters     " + "    1.00" + "   1" + "F" + "20090101";
  // The deleted record lies between the live ones, so skipping it has to leave the following
  // record correctly aligned. The file name is in capitals while the query says Cap1, so the table
  // must be found regardless of case.
  writeFile(path("CAP1.DBF"), rawDbf(fields, {record1, deleted, record2}, -1, 0x03, 0x64, 263) + '\x1A');

  Database db(dir.path());
  ResultSet rows = db.query("SELECT NUME, SUPR, NR, ACTIV, DATA FROM Cap1 ORDER BY rowid");
  ASSERT_EQ(rows.recordCount(), 2);
  // Code page 852 defines 0xAD and 0xEE as the letters with a cedilla; the text is expected with
  // the comma-below letters instead.
  EXPECT_EQ(rows.text("NUME"), QString::fromUtf8("ăâîșț"));
  EXPECT_EQ(rows.fixed("SUPR").toString(2), "12.50");
  EXPECT_EQ(rows.integer("NR"), -3);
  // A logical field is read through the integer accessor: 'T' gives 1.
  EXPECT_EQ(rows.integer("ACTIV"), 1);
  EXPECT_EQ(rows.date("DATA"), QDate(2009, 1, 15));
  rows.next();
  EXPECT_EQ(rows.text("NUME"), "Ion");
  for (const char* column : {"SUPR", "NR", "ACTIV", "DATA"}) EXPECT_TRUE(rows.isNull(column)) << column;
}

// Numbers go between the engine and the field's digits without a text in between; the results
// are those of the text: rounding half to even at the field's scale, doubles as "%.15g" gives them.
TEST_F(DbfFileTest, NumbersAreWrittenAndReadAsTheirDecimalText) {
  struct Case {
    int width, decimals;
    Input value;
    const char* field;  // nullptr: refused
  };
  // These fill Input by position: kind, integer, real, text. The zeros only step over the members
  // that the kind does not use.
  auto integer = [](qint64 v) { return Input{Input::Kind::Integer, v}; };
  auto real = [](double v) { return Input{Input::Kind::Real, 0, v}; };
  auto text = [](const char* v) { return Input{Input::Kind::Text, 0, 0, v}; };
  // A width keeps one place for the sign, so 1234567 is refused in N(7,0) although its seven
  // digits would fit. In N(3,1) the value -0.5 drops its leading zero to fit as "-.5". The
  // smallest qint64 needs 20 characters and is refused at 19. A negative zero is written without
  // its sign.
  const Case cases[] = {
      {7, 0, integer(42), "     42"},
      {7, 0, integer(-7), "     -7"},
      {7, 0, integer(1234567), nullptr},
      {7, 0, real(42.0), "     42"},
      {7, 0, real(2.5), "      2"},
      {7, 0, real(3.5), "      4"},
      {10, 2, integer(5), "      5.00"},
      {10, 2, real(0.1), "      0.10"},
      {10, 2, real(1.005), "      1.00"},  // the double below 1.005 prints as 1.005: half, to even
      {10, 2, real(-0.5), "     -0.50"},
      {10, 2, real(1e-7), "      0.00"},
      {10, 2, real(-0.0), "      0.00"},
      {10, 2, text("12.345"), "     12.34"},
      {3, 1, real(-0.5), "-.5"},
      {19, 0, integer(std::numeric_limits<qint64>::min()), nullptr},
      {19, 0, real(123456789012345.0), "    123456789012345"},
      {19, 0, real(1234567890123456.0), "   1234567890123460"},  // 15 digits, as printed
  };
  Field f;
  f.type = 'N';
  // Offset 0 of a record is the deletion flag, so the first field begins at 1.
  f.offset = 1;
  for (const Case& c : cases) {
    f.width = c.width, f.decimals = c.decimals;
    // The flag plus the field, since encode writes into the record in place. The comparison then
    // takes everything after the flag, so the padding is checked along with the digits.
    std::string record(size_t(c.width + 1), ' ');
    SCOPED_TRACE(
        QStringLiteral("N(%1,%2) %3").arg(c.width).arg(c.decimals).arg(describe(c.value)).toStdString());
    if (!c.field) {
      EXPECT_THROW(DbfFile::encode(record.data(), f, CodePage::forLanguageDriver(CodePage::kWindows1250), "T",
                                   c.value),
                   StoreError);
      continue;
    }
    DbfFile::encode(record.data(), f, CodePage::forLanguageDriver(CodePage::kWindows1250), "T", c.value);
    EXPECT_EQ(record.substr(1), c.field);
  }

  // Fields as other programs leave them: blanks or zero bytes around the digits, a sign, a point
  // at either end, more digits than a key holds (read as a double), forms that are no number.
  struct Read {
    // A string_view, so that the literals marked sv keep their zero bytes; a plain C string would
    // end at the first one. For Integer and Decimal the value is number / 10^scale, while `real`
    // counts only for the Real kind.
    std::string_view field;
    int decimals;
    Cell::Kind kind;
    qint64 number;
    int scale;
    double real = 0;
  };
  // The scale is the larger of the field's decimals and those written: "1.5" with 2 decimals
  // becomes 150 at scale 2, "1.255" stays 1255 at scale 3, and "-.5" with 0 becomes -5 at scale 1.
  // Up to 18 digits stay exact, counted after scaling: 12345678901234567 has 17, but with two
  // decimals it would need 19 and so reads as a double.
  const Read reads[] = {
      {"     42", 0, Cell::Kind::Integer, 42, 0},
      {"  -3.25", 2, Cell::Kind::Decimal, -325, 2},
      {"    1.5", 2, Cell::Kind::Decimal, 150, 2},
      {"  1.255", 2, Cell::Kind::Decimal, 1255, 3},  // more decimals than the field keeps
      {"     +7", 0, Cell::Kind::Integer, 7, 0},
      {"     +3", 2, Cell::Kind::Decimal, 300, 2},
      {"  1e3  ", 0, Cell::Kind::Integer, 1000, 0},
      {"    -.5", 0, Cell::Kind::Decimal, -5, 1},
      {"    -.5", 2, Cell::Kind::Decimal, -50, 2},
      {"     5.", 0, Cell::Kind::Integer, 5, 0},
      {"     5.", 2, Cell::Kind::Decimal, 500, 2},
      {"      0", 0, Cell::Kind::Integer, 0, 0},
      {"     -0", 0, Cell::Kind::Integer, 0, 0},
      {"*******", 0, Cell::Kind::Null, 0, 0},
      {"    ***", 0, Cell::Kind::Null, 0, 0},
      {"       ", 0, Cell::Kind::Null, 0, 0},
      {"   ", 0, Cell::Kind::Null, 0, 0},
      {"\0\0\0\0\0\0\0\0\0\0\0\0"sv, 0, Cell::Kind::Null, 0, 0},
      {"   -   ", 0, Cell::Kind::Null, 0, 0},
      {"      .", 0, Cell::Kind::Null, 0, 0},
      {"12 34  ", 0, Cell::Kind::Null, 0, 0},
      {"  1.2.3", 0, Cell::Kind::Null, 0, 0},
      {"   12-3", 0, Cell::Kind::Null, 0, 0},
      // Around the eight bytes a whole number is read in at once.
      {"       1", 0, Cell::Kind::Integer, 1, 0},
      {"12345678", 0, Cell::Kind::Integer, 12345678, 0},
      {"-1234567", 0, Cell::Kind::Integer, -1234567, 0},
      {" -12345678", 0, Cell::Kind::Integer, -12345678, 0},
      {"123456789", 0, Cell::Kind::Integer, 123456789, 0},
      {"       -12345678", 0, Cell::Kind::Integer, -12345678, 0},
      {"x       5", 0, Cell::Kind::Null, 0, 0},
      {"  -  5", 0, Cell::Kind::Null, 0, 0},
      {"    1:3", 0, Cell::Kind::Null, 0, 0},  // ':' and '/' lie beside the digits
      {"    4/2", 0, Cell::Kind::Null, 0, 0},
      {"0000000000000000000012", 0, Cell::Kind::Integer, 12, 0},
      {"\0\0\0\0\0\0\0\0\0   5"sv, 0, Cell::Kind::Integer, 5, 0},
      {"\0\0\0\0\0\0\0\0\0\0\0-12.5\0\0"sv, 1, Cell::Kind::Decimal, -125, 1},
      {"           5\0\0\0\0\0\0\0\0\0\0"sv, 0, Cell::Kind::Integer, 5, 0},
      {" 123456789012345678", 0, Cell::Kind::Integer, 123456789012345678, 0},
      {"-123456789012345678", 0, Cell::Kind::Integer, -123456789012345678, 0},
      {" 1234567890123456.78", 2, Cell::Kind::Decimal, 123456789012345678, 2},
      {"  12345678901234567.8", 1, Cell::Kind::Decimal, 123456789012345678, 1},
      {"1234567890123456789", 0, Cell::Kind::Real, 0, 0, 1234567890123456789.0},
      {"12345678901234567", 2, Cell::Kind::Real, 0, 0, 12345678901234567.0},  // whole, but not in cents
  };
  // A new file for each case, because the width and decimals come from the header. The record
  // handed to decode is the one in memory; the file supplies the layout.
  for (const Read& r : reads) {
    QByteArray record = ' ' + QByteArray(r.field.data(), qsizetype(r.field.size()));
    writeFile(path("NUM.DBF"), rawDbf({{"X", 'N', int(r.field.size()), r.decimals}}, {record}) + '\x1A');
    DbfFile file(path("NUM.DBF"), "NUM");
    Cell cell;
    file.decode(record.constData(), 0, cell);
    SCOPED_TRACE(std::string(r.field));
    EXPECT_EQ(cell.kind, r.kind);
    if (r.kind == Cell::Kind::Real) {
      EXPECT_EQ(cell.real, r.real);
    }
    // NULL and Real cells end here, since their number and scale carry no expectation.
    if (r.kind != Cell::Kind::Integer && r.kind != Cell::Kind::Decimal) continue;
    EXPECT_EQ(cell.number, r.number);
    EXPECT_EQ(cell.scale, r.scale);
  }
}

// A date field holds eight digits of a day of the Gregorian calendar; anything else reads as NULL.
TEST_F(DbfFileTest, DatesReadOnlyAsDaysOfTheCalendar) {
  // The leap-year cases cover both century rules: 2000 has a 29 February, 2100 has none. Year 0,
  // month 13 and day 0 are refused. In ASCII ':' follows '9' and '/' precedes '0', so these two
  // catch a digit test that is off by one at either end.
  const std::pair<std::string_view, const char*> cases[] = {
      {"20090105", "2009-01-05"},      {"20080229", "2008-02-29"}, {"20000229", "2000-02-29"},
      {"99991231", "9999-12-31"},      {"00010101", "0001-01-01"}, {"20090230", nullptr},
      {"21000229", nullptr},           {"00000101", nullptr},      {"20091301", nullptr},
      {"20090100", nullptr},           {"2009010 ", nullptr},      {" 2009010", nullptr},
      {"2009:105", nullptr},           {"2009/105", nullptr},      {"2009-1-5", nullptr},
      {"\0\0\0\0\0\0\0\0"sv, nullptr},
  };
  for (const auto& [field, iso] : cases) {
    SCOPED_TRACE(std::string(field));
    QByteArray record = ' ' + QByteArray(field.data(), qsizetype(field.size()));
    writeFile(path("DATE.DBF"), rawDbf({{"D", 'D', 8, 0}}, {record}) + '\x1A');
    DbfFile file(path("DATE.DBF"), "DATE");
    Cell cell;
    file.decode(record.constData(), 0, cell);
    // A valid date is delivered as text in ISO form, not as a kind of its own.
    EXPECT_EQ(cell.kind, iso ? Cell::Kind::Text : Cell::Kind::Null);
    if (iso) {
      EXPECT_EQ(cell.text, iso);
    }
  }
}

// Character fields lose their trailing blanks and zero bytes, keep everything before them, and
// read in the file's code page; the cases put bytes on either side of every eighth one.
TEST_F(DbfFileTest, TextFieldsReadWithoutTrailingBlanksInTheirCodePage) {
  struct Case {
    std::string_view field;
    quint8 driver;
    std::string_view utf8;
  };
  // Literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\xE2" directly before "a" would be read as one longer number. The row of twenty 0x80
  // bytes grows from 20 bytes to 60 in UTF-8, so the output cannot be sized by the field's width.
  // The drivers cover Windows-1250 (0xC8), DOS 852 (0x64), DOS 437 (0x01) and Windows-1252 (0x03).
  const Case cases[] = {
      {"Ion                 ", 0xC8, "Ion"},
      {"  Ion   ", 0xC8, "  Ion"},
      {"Ion\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, 0xC8, "Ion"},
      {"Ion \0 \0 \0 \0 \0 \0"sv, 0xC8, "Ion"},
      {"a\0b     "sv, 0xC8, "a\0b"sv},
      {"                    ", 0xC8, ""},
      {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, 0xC8, ""},
      {" ", 0xC8, ""},
      {"x", 0xC8, "x"},
      {"abcdefghijklmnop", 0xC8, "abcdefghijklmnop"},
      {"abcdefghijklmnopq", 0xC8, "abcdefghijklmnopq"},
      {"abcdefgh       i", 0xC8, "abcdefgh       i"},
      {"abcdefg\xE2", 0xC8, "abcdefgâ"},
      {"abcdefgh\xE2       ", 0xC8, "abcdefghâ"},
      {"abcdefghijklmno\xE2 ", 0xC8, "abcdefghijklmnoâ"},
      {"\xE2"
       "abcdefghijklmnop",
       0xC8, "âabcdefghijklmnop"},
      {"Ion\xA0   ", 0xC8, "Ion "},  // a no-break space is no blank
      {"\xAA\xBA\xDE\xFE ", 0xC8, "ȘșȚț"},
      {"Mun\xE2"
       "ii de pe Valea \xBA"
       "es \xFE  ",
       0xC8, "Munâii de pe Valea șes ț"},
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", 0xC8,
       "€€€€€€€€€€€€€€€€€€"
       "€€"},
      {"\xC7\x83\x8C\xAD\xEE     ", 0x64, "ăâîșț"},
      {"\xB0\xE1 x  ", 0x01, "░ß x"},
      {"caf\xE9 ", 0x03, "café"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.utf8));
    QByteArray record = ' ' + QByteArray(c.field.data(), qsizetype(c.field.size()));
    writeFile(path("TXT.DBF"),
              rawDbf({{"NUME", 'C', int(c.field.size()), 0}}, {record}, -1, 0x03, c.driver) + '\x1A');
    DbfFile file(path("TXT.DBF"), "TXT");
    // The buffer starts with old contents, so a decoder that appends to it, or leaves it alone for
    // a blank field, fails the comparison.
    std::string decoded = "left over";
    EXPECT_EQ(file.text(record.constData(), 0, decoded), c.utf8);
  }
}

// The first value has 20 digits and exceeds a qint64, whose largest value has 19. The last one is
// tiny but not zero, so a key cut down to its whole part would wrongly match X = 0.
TEST_F(DbfFileTest, NumbersWiderThanAKeyAreComparedExactly) {
  std::vector<RawField> fields = {{"X", 'N', 22, 0}};
  std::vector<QByteArray> records;
  for (const char* x : {"  12345678901234567890", "                     7", " 0.0000000000000000001"})
    records.push_back(QByteArray(" ") + x);
  writeFile(path("BIG.DBF"), rawDbf(fields, records) + '\x1A');
  Database db(dir.path());
  // The index exists before the queries, so an equality test has to give the right count with it
  // in place.
  db.addIndex("BIG", "X");
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Big WHERE X = 7").integer("N"), 1);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Big WHERE X = 12345678901234567890").integer("N"), 1);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Big WHERE X = 0").integer("N"), 0);
}

// An index keys a record by the whole number its field holds, in whatever form it is written.
TEST_F(DbfFileTest, AnIndexFindsAWholeNumberInEveryFormItIsWritten) {
  std::vector<RawField> fields = {{"X", 'N', 6, 0}};
  std::vector<QByteArray> records;
  // The first six are forms of 42: plain, with a zero decimal, signed, after zero bytes, with an
  // exponent, and with leading zeros. The others must not match: 42.5 is not whole, "4 2" is no
  // number and must not be taken for 4 or 42. Padding brings the five asterisks up to the field's
  // width.
  for (std::string_view x : {"    42"sv, "  42.0"sv, "  +42 "sv, "\0\0\0 42"sv, " 4.2e1"sv, "  0042"sv,
                             "  42.5"sv, "   -42"sv, "      "sv, "   4 2"sv, "*****"sv})
    records.push_back(' ' + QByteArray(x.data(), qsizetype(x.size())).leftJustified(6, ' '));
  writeFile(path("KEYS.DBF"), rawDbf(fields, records) + '\x1A');
  Database db(dir.path());
  db.addIndex("KEYS", "X");
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Keys WHERE X = 42").integer("N"), 6);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Keys WHERE X = -42").integer("N"), 1);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Keys WHERE X = 4").integer("N"), 0);
}

// Bytes Windows-1250 leaves undefined, as another program may have left them: read as the C1
// controls of the same numbers, kept while the row changes elsewhere, never written anew.
TEST_F(DbfFileTest, BytesWithoutACharacterAreReadAndKeptButNotWritten) {
  // Split before "b", which would otherwise be read as part of the escape \x98. With the three
  // blanks it fills the ten characters of NUME.
  QByteArray undefined = QByteArray("a\x81\x83\x88\x90\x98") + "b   ";
  writeFile(
      path("Sate.dbf"),
      rawDbf({{"NUME", 'C', 10, 0}, {"NR", 'N', 4, 0}}, {" " + undefined + "   1"}, -1, 0x03, 0xC8) + '\x1A');
  Database db(dir.path());
  QString read = db.query("SELECT NUME FROM Sate").text("NUME");
  EXPECT_EQ(read, QString::fromUtf8("a\u0081\u0083\u0088\u0090\u0098b"));

  // Changes only NR, so the bytes of NUME must come through as they were rather than being decoded
  // and encoded again.
  db.exec("UPDATE Sate SET NR = 2");
  EXPECT_TRUE(readFile(path("Sate.dbf")).contains(" " + undefined + "   2"));
  // The very text just read is refused as a new value, because Windows-1250 has no byte assigned
  // to these characters. Copying the row with INSERT ... SELECT also writes the text anew, so it
  // fails too.
  EXPECT_THROW(db.exec("UPDATE Sate SET NUME = ?", {read}), StoreError);
  EXPECT_THROW(db.exec("INSERT INTO Sate SELECT * FROM Sate"), StoreError);
}

TEST_F(DbfFileTest, DamagedFilesOpenWithAnErrorNamingThemOrYieldTheirCompleteRecords) {
  std::vector<RawField> fields = {{"ID", 'N', 5, 0}, {"DATA", 'D', 8, 0}};
  // Each record: the deletion flag, ID in 5 characters, DATA in 8.
  QByteArray good =
      rawDbf(fields, {QByteArray(" ") + "    1" + "20090105", QByteArray(" ") + "    2" + "xxxxxxxx",
                      QByteArray(" ") + "   3a" + "20090230"});
  struct Case {
    const char* file;
    QByteArray bytes;
    int rows;  // -1: the table does not open
  };
  QByteArray widthsOff = good;
  // Sets the low byte of the record length; the high byte is already zero.
  widthsOff[10] = 20;  // record length 20, fields add up to 14
  // With two fields the header is 32 + 64 + 1 = 97 bytes long, so 60 bytes end inside the first
  // descriptor.
  QByteArray headerBeyondFile = good.left(60);
  // The files come from rawDbf without an end mark, so COUNT and BADVALS also show that a missing
  // 0x1A does not stop a table from opening.
  const Case cases[] = {
      {"EMPTY", QByteArray(), -1},
      {"SHORTHDR", good.left(10), -1},
      {"BEYOND", headerBeyondFile, -1},
      {"WIDTHS", widthsOff, -1},
      // Count of 10 with two complete records and half a third: the two are read.
      {"COUNT",
       rawDbf(fields, {QByteArray(" ") + "    1" + "20090105", QByteArray(" ") + "    7" + "        ", " 3"},
              10),
       2},
      // A bad date or number reads as NULL; the record's other fields stay readable.
      {"BADVALS", good, 3},
  };
  // The files are in place before the database opens. Opening the directory must not throw because
  // of the damaged ones; the error belongs to the query that uses such a table.
  for (const Case& c : cases) writeFile(path(QString::fromLatin1(c.file) + ".dbf"), c.bytes);
  Database db(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QString sql = QStringLiteral("SELECT ID, DATA FROM %1 ORDER BY rowid").arg(QLatin1String(c.file));
    if (c.rows < 0) {
      // The message has to name the file with its extension, so that the user can tell which of
      // many tables is damaged.
      QString error = test::errorOf([&] { db.query(sql); });
      EXPECT_TRUE(error.contains(QLatin1String(c.file) + ".dbf")) << error.toStdString();
      continue;
    }
    ResultSet rows = db.query(sql);
    EXPECT_EQ(rows.recordCount(), c.rows);
  }
  // Walks the three records of BADVALS in file order. In the second one the date is unreadable
  // while ID still gives 2, so one bad field does not spoil its neighbours.
  ResultSet values = db.query("SELECT ID, DATA FROM BADVALS ORDER BY rowid");
  EXPECT_EQ(values.date("DATA"), QDate(2009, 1, 5));
  values.next();
  EXPECT_EQ(values.integer("ID"), 2);
  EXPECT_TRUE(values.isNull("DATA"));
  values.next();
  EXPECT_TRUE(values.isNull("ID"));    // "   3a"
  EXPECT_TRUE(values.isNull("DATA"));  // 30 February
}

TEST_F(DbfFileTest, PackDropsDeletedRowsAndDetachesTheProductionIndex) {
  Database db(dir.path());
  db.exec("CREATE TABLE Datorii (IDDAT DECIMAL(10,0), DENUM CHAR(50))");
  for (int i = 1; i <= 4; ++i)
    db.exec("INSERT INTO Datorii VALUES (?, ?)", {i, QStringLiteral("rand %1").arg(i)});
  db.exec("DELETE FROM Datorii WHERE IDDAT IN (2, 3)");
  {
    // The inner block closes this handle before pack rewrites the file. The database stays open
    // meanwhile, so the flag at byte 28 changes behind its back.
    QFile f(path("Datorii.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(28);
    f.write("\x01", 1);  // another program's production index
  }
  // The index is named in capitals, unlike the table's file, and pack has to find it all the same.
  writeFile(path("DATORII.MDX"), "index");
  // Taken after the flag was set, which overwrites a byte and leaves the size alone.
  qint64 before = QFileInfo(path("Datorii.dbf")).size();

  db.pack("Datorii");

  QByteArray f = readFile(path("Datorii.dbf"));
  // The flag and the index file go together. Packing moves records, here the fourth to second
  // place, so an index that points at record numbers would no longer fit.
  EXPECT_EQ(quint8(f[28]), 0);
  EXPECT_EQ(quint8(f[4]), 2);
  // A record is 1 + 11 + 50 = 62 bytes, and two of them were dropped.
  EXPECT_EQ(f.size(), before - 2 * 62);
  EXPECT_FALSE(QFile::exists(path("DATORII.MDX")));
  ResultSet rows = db.query("SELECT IDDAT FROM Datorii ORDER BY IDDAT");
  ASSERT_EQ(rows.recordCount(), 2);
  EXPECT_EQ(rows.integer("IDDAT"), 1);
  rows.last();
  EXPECT_EQ(rows.integer("IDDAT"), 4);
  // The same open database must go on working with the packed file, both to append a record and to
  // find it.
  db.exec("INSERT INTO Datorii VALUES (5, 'dupa')");
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii WHERE IDDAT = 5").integer("N"), 1);
}

TEST_F(DbfFileTest, AlterTableAddsAndDropsColumnsKeepingEveryRow) {
  Database db(dir.path());
  db.exec("CREATE TABLE Datorii (IDDAT DECIMAL(10,0), DELA CHAR(10), SUMA DECIMAL(6,0), REST DECIMAL(6,0))");
  db.exec("INSERT INTO Datorii VALUES (1, 'a', 0, 40)");
  db.exec("INSERT INTO Datorii VALUES (2, 'b', 15, 7)");
  db.exec("INSERT INTO Datorii VALUES (3, 'c', 1, 1)");
  db.exec("DELETE FROM Datorii WHERE IDDAT = 3");

  // Drops and adds in one statement. The row deleted just before must not come back through the
  // rewrite, which the count of 2 below checks.
  db.exec("ALTER TABLE Datorii DROP DELA, ADD RESTINI DECIMAL(6,0)");
  db.exec("UPDATE Datorii SET RESTINI = CASE WHEN SUMA = 0 THEN REST ELSE 0 END");

  std::vector<Field> fields = db.fields("Datorii");
  ASSERT_EQ(fields.size(), 4u);
  // The columns left are IDDAT, SUMA and REST in their old order, with the added one at the end.
  // Its width is 7: six digits and the sign.
  EXPECT_EQ(fields[3].name, "RESTINI");
  EXPECT_EQ(fields[3].width, 7);
  ResultSet rows = db.query("SELECT * FROM Datorii ORDER BY IDDAT");
  ASSERT_EQ(rows.recordCount(), 2);
  EXPECT_FALSE(rows.findField("DELA").has_value());
  EXPECT_EQ(rows.integer("REST"), 40);
  EXPECT_EQ(rows.integer("RESTINI"), 40);
  rows.next();
  EXPECT_EQ(rows.integer("SUMA"), 15);
  EXPECT_EQ(rows.integer("RESTINI"), 0);

  // A name already in use cannot be added, nor a missing one dropped.
  EXPECT_THROW(db.exec("ALTER TABLE Datorii ADD SUMA DECIMAL(6,0)"), StoreError);
  EXPECT_THROW(db.exec("ALTER TABLE Datorii DROP NUEXISTA"), StoreError);
}

// Columns added with the values of their rows and columns widened, in the one rewrite that
// replaces the file: nothing is half done.
TEST_F(DbfFileTest, AlterTableFillsAddedColumnsAndRetypesColumnsKeepingEveryValue) {
  Database db(dir.path());
  db.exec(
      "CREATE TABLE Datorii (IDDAT DECIMAL(10,0), PENAL DECIMAL(6,0), DOBANDA DECIMAL(6,0), CANT "
      "DECIMAL(9,4), "
      "DINDATA DATE)");
  db.exec("INSERT INTO Datorii VALUES (1, 40, 2, 12345.6789, '2009-03-31')");
  db.exec("INSERT INTO Datorii VALUES (2, 15, NULL, -0.0001, NULL)");
  db.exec("INSERT INTO Datorii VALUES (3, 1, 1, 1, NULL)");
  db.exec("DELETE FROM Datorii WHERE IDDAT = 3");

  // The default of MAJOR reads PENAL and DOBANDA, which the same statement drops, so it must be
  // computed from the old row: 40 + 2 = 42, and 15 + 0 = 15 where DOBANDA is NULL. Commas inside
  // the parentheses and inside 'a,b' must not be taken as separators between actions. Both
  // spellings of a type change are used.
  db.exec(
      "ALTER TABLE Datorii ADD MAJOR DECIMAL(6,0) DEFAULT (IFNULL(PENAL, 0) + IFNULL(DOBANDA, 0)), "
      "DROP PENAL, DROP COLUMN DOBANDA, ADD NOTAX CHAR(3) DEFAULT 'a,b', ADD GOL CHAR(2), "
      "ALTER COLUMN CANT TYPE DECIMAL(16,4), ALTER IDDAT SET DATA TYPE DECIMAL(12,0)");

  std::vector<Field> fields = db.fields("Datorii");
  QStringList names;
  // Retyped columns keep their place, while added ones follow the remaining columns in the order
  // of the statement.
  for (const Field& f : fields) names << f.name + u' ' + f.sqlType();
  EXPECT_EQ(names, QStringList({"IDDAT DECIMAL(12,0)", "CANT DECIMAL(16,4)", "DINDATA DATE",
                                "MAJOR DECIMAL(6,0)", "NOTAX CHAR(3)", "GOL CHAR(2)"}));
  ResultSet rows = db.query("SELECT * FROM Datorii ORDER BY IDDAT");
  ASSERT_EQ(rows.recordCount(), 2);
  EXPECT_EQ(rows.integer("MAJOR"), 42);
  EXPECT_EQ(rows.fixed("CANT").toString(), "12345.6789");
  EXPECT_EQ(rows.date("DINDATA"), QDate(2009, 3, 31));
  EXPECT_EQ(rows.text("NOTAX"), "a,b");
  EXPECT_TRUE(rows.isNull("GOL"));
  rows.next();
  EXPECT_EQ(rows.integer("MAJOR"), 15);
  // Has no whole part to carry the sign, so a conversion that handles whole and decimals
  // separately could lose the minus.
  EXPECT_EQ(rows.fixed("CANT").toString(), "-0.0001");
  QByteArray file = readFile(path("Datorii.dbf"));
  EXPECT_EQ(quint8(file[4]), 3);  // the deleted record is still there, for packing to drop

  // Twelve whole digits fit DECIMAL(16,4) but not the former DECIMAL(9,4), which held five. The
  // write therefore shows that the new width is in force and not only reported.
  db.exec("UPDATE Datorii SET CANT = 999998000001 WHERE IDDAT = 2");
  EXPECT_EQ(db.query("SELECT CANT FROM Datorii WHERE IDDAT = 2").fixed("CANT").toString(),
            "999998000001.0000");
  // An independent reader has to agree on the layout: it lists the two live rows and skips the
  // deleted one. It returns a number with decimals as a float, hence 999998000001.0.
  EXPECT_EQ(test::runDbfread(
                "import sys, dbfread\n"
                "for r in dbfread.DBF(sys.argv[1]): print(r['IDDAT'], r['CANT'], r['MAJOR'], r['NOTAX'])",
                path("Datorii.dbf")),
            QByteArray("1 12345.6789 42 a,b\n2 999998000001.0 15 a,b\n"));
}

TEST_F(DbfFileTest, AnAlterationThatFailsLeavesTheFileAsItWas) {
  Database db(dir.path());
  db.exec("CREATE TABLE Datorii (IDDAT DECIMAL(10,0), SUMA DECIMAL(6,0), REST DECIMAL(6,0), DENUM CHAR(10))");
  db.exec("INSERT INTO Datorii VALUES (1, 999999, 1, 'Paza')");
  db.exec("INSERT INTO Datorii VALUES (2, 5, 5, 'Iluminat')");
  QByteArray before = readFile(path("Datorii.dbf"));
  struct Case {
    const char* sql;
    const char* named;  // in the message
  };
  // The failures come at different stages. SUMA + REST is 1000000, one digit too many for TOTAL.
  // 'Paza' fits CHAR(4) but 'Iluminat' does not, so that case fails only at the second row, with
  // the first already accepted. The others name unknown columns, one of them after a valid ADD, or
  // lack the default's value.
  const Case cases[] = {
      {"ALTER TABLE Datorii DROP REST, ADD TOTAL DECIMAL(6,0) DEFAULT (SUMA + REST)", "TOTAL"},
      {"ALTER TABLE Datorii ALTER COLUMN SUMA TYPE DECIMAL(3,0)", "999999"},
      {"ALTER TABLE Datorii ALTER COLUMN DENUM TYPE CHAR(4)", "Iluminat"},
      {"ALTER TABLE Datorii ADD X DECIMAL(6,0) DEFAULT (NUEXISTA + 1)", "NUEXISTA"},
      {"ALTER TABLE Datorii ADD X CHAR(2) DEFAULT 'NU', DROP NUEXISTA", "NUEXISTA"},
      {"ALTER TABLE Datorii ALTER COLUMN NUEXISTA TYPE CHAR(4)", "NUEXISTA"},
      {"ALTER TABLE Datorii ADD X CHAR(2) DEFAULT", "valoare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      db.exec(QString::fromLatin1(c.sql));
      // Reached only if the statement went through; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "altered";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
    }
    // Compared byte by byte after each case, header included, so one failed statement cannot hide
    // behind the next.
    EXPECT_EQ(readFile(path("Datorii.dbf")), before);
  }
  // The open database must have kept the old layout too: REST, which the first case tried to drop,
  // still sums to 1 + 5 = 6.
  EXPECT_EQ(db.query("SELECT SUM(REST) AS R FROM Datorii").integer("R"), 6);
}

}  // namespace
}  // namespace ardeva::store
