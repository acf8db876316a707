// Our files as another program reads them: python3-dbfread sees the same columns, types, widths,
// decimals and values, Romanian letters included.

#include "store/database.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ardeva::store {
namespace {

// Dates have no JSON form, so they go out as ISO strings, and each record becomes a list of values
// in column order. Strict decoding makes dbfread raise an error on a byte its code page lacks,
// instead of hiding it.
const char* const kReadWithDbfread = R"(
import sys, json, dbfread
table = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
print(json.dumps({
    'encoding': table.encoding,
    'fields': [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
    'records': [[v.isoformat() if hasattr(v, 'isoformat') else v for v in r.values()] for r in table],
}, ensure_ascii=False))
)";

TEST(Interoperability, Dbfread_ReadsOurFilesAsWeWroteThem) {
  QTemporaryDir dir;
  {
    // The inner scope closes the database before dbfread opens the table.
    Database db(dir.path());
    db.exec(
        "CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), NUMEP CHAR(40), CANT DECIMAL(8,4), SUMA DECIMAL(6,0), "
        "DINDATA DATE)");
    db.exec("INSERT INTO Gospodar VALUES (?, ?, ?, ?, ?)",
            {1, QString::fromUtf8("Ștefan Țăran, „Mărțișor” ÂÎ"),
             QVariant::fromValue(*Fixed::parse("1500.25")), -999999, QDate(2009, 3, 31)});
    db.exec("INSERT INTO Gospodar VALUES (2, 'O''Neil \"SRL\"', -0.5, 0, NULL)");
    // The columns left out come back as null, except the text one, which comes back as an empty
    // string.
    db.exec("INSERT INTO Gospodar (IDGOS) VALUES (3)");
    db.exec("INSERT INTO Gospodar (IDGOS) VALUES (4)");
    // Row 4 must not show up in dbfread's list, so the expected records stop at 3.
    db.exec("DELETE FROM Gospodar WHERE IDGOS = 4");
  }
  QByteArray out = test::runDbfread(kReadWithDbfread, QDir(dir.path()).filePath("Gospodar.dbf"));
  QJsonObject read = QJsonDocument::fromJson(out).object();

  EXPECT_EQ(read["encoding"].toString(), "cp1250");
  // A numeric width is the declared digits plus one for the sign, and one more for the point when
  // there are decimals: DECIMAL(8,4) gives 8 + 1 + 1 = 10, DECIMAL(6,0) gives 7, which -999999
  // fills exactly.
  QJsonArray expectedFields =
      QJsonDocument::fromJson(R"([["IDGOS","N",11,0],["NUMEP","C",40,0],["CANT","N",10,4],
      ["SUMA","N",7,0],["DINDATA","D",8,0]])")
          .array();
  EXPECT_EQ(read["fields"].toArray(), expectedFields);
  // The comma-below letters are kept as the cedilla letters Windows-1250 has; the quotes „” are in it.
  QJsonArray expectedRecords =
      QJsonDocument::fromJson(
          QString::fromUtf8(R"([[1,"Ştefan Ţăran, „Mărţişor” ÂÎ",1500.25,-999999,"2009-03-31"],
                             [2,"O'Neil \"SRL\"",-0.5,0,null],
                             [3,"",null,null,null]])")
              .toUtf8())
          .array();
  EXPECT_EQ(read["records"].toArray(), expectedRecords) << out.toStdString();
}

}  // namespace
}  // namespace ardeva::store
