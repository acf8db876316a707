#pragma once

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <QTemporaryDir>

namespace ardeva::test {

// One stored document row of a taxpayer's payment, with the amounts that matter to its receipt.
struct StoredRow {
  qint64 idchit = 1;
  const char* claim = "Impozit pe cladiri";  // GRUPA
  const char* explanation = "";              // DENUM
  const char* code = "07.02.01.01";
  qint64 arrears = 0, arrearsIncreases = 0, deposit = 0, current = 0, increases = 0, reduction = 0;
  const char* kind = "C";
  const char* personKind = "F";
};

// A data directory of a town hall, whose documents the tests store row by row.
class StoredReceipts : public DataDirectory {
 public:
  StoredReceipts() {
    townHall.setText("JudetulLab", QString::fromUtf8("Vâlcea"));
    townHall.setText("PrimariaLab", QString::fromUtf8("Primăria Comunei Ștefănești"));
    townHall.setText("CUILab", "4567890");
    townHall.setText("LocalitateaLab", QString::fromUtf8("Ștefănești"));
    townHall.save(db, settings);
  }

  void store(const StoredRow& r) {
    db.exec(
        "INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, DENUM, CODCLAS, "
        "NUMEP, "
        "CNP, ADRESA, TIPF, PLATNUME, INCANUME, LEGITIMA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, "
        "REDUCERE, "
        "TOTAL, TIP) VALUES (?, 7, 3, 'AB', 1234, '2009-04-15', 'Deleni', '12', ?, ?, ?, ?, '1800101123456', "
        "?, "
        "?, ?, 'ADMIN', 'CI VL 123456', ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.idchit, r.claim, r.explanation, r.code, QString::fromUtf8("Țurcanu Ștefan"),
         QString::fromUtf8("Str. Școlii nr. 5"), r.personKind, QString::fromUtf8("ȚURCANU ȘTEFAN"), r.arrears,
         r.arrearsIncreases, r.deposit, r.current, r.increases, r.reduction,
         r.arrears + r.arrearsIncreases + r.deposit + r.current + r.increases - r.reduction, r.kind});
  }

  // A receipt of `lines` claims, "Taxa 1" to "Taxa N", the N-th paying N lei current and 10 N arrears.
  void storeReceiptOf(int lines, qint64 idchit = 1) {
    for (int n = 1; n <= lines; ++n) {
      QByteArray claim = QStringLiteral("Taxa %1").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
      store({.idchit = idchit, .claim = claim.constData(), .arrears = 10 * n, .current = n});
    }
  }

  admin::AdministratorSettings townHall;
};

}  // namespace ardeva::test
