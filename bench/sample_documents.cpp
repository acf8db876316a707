/*
 * Fills the document tables with generated rows that come out the same on each run. Documents are
 * spread in date order over the working days, and each draws its household, kind, line count and
 * cashier before its lines draw their amounts. Cash book entries follow from the day's index
 * alone, and one transaction holds all the inserts.
 */
#include "sample_documents.h"

#include "core/schema.h"

#include <random>

namespace bench {

using namespace ardeva;

// The working days of the year, on which the cash desk is open.
std::vector<QDate> workingDays() {
  std::vector<QDate> days;
  for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1))
    if (d.dayOfWeek() <= 5) days.push_back(d);
  return days;
}

int fillDocuments(store::Database& db) {
  for (const QString& table : kDocumentTables) {
    const schema::TableLayout& t = schema::table(table);
    if (!db.hasTable(t.name)) db.createTable(t.name, t.columns);
  }
  const char* const groups[] = {"Impozit pe cladiri",
                                "Impozit pe teren intravilan",
                                "Impozit pe teren extravilan",
                                "Impozit pe mijloace de transport",
                                "Amenzi",
                                "Apa potabila"};
  const char* const villages[] = {"Deleni", "Valea Mare", "Zorile", "Adancata"};
  const char* const cashiers[] = {"CASIER ANA", "CASIER ION"};
  std::vector<QDate> days = workingDays();
  // The seed is fixed and every draw comes from this one generator, so adding or reordering a draw
  // changes all later rows.
  std::mt19937 rng(2009);
  store::Transaction t(db);
  int rows = 0;
  for (int doc = 1; doc <= kDocuments; ++doc) {
    // Scales the document number to an index into days: with the 261 weekdays of 2009, document 1
    // gets index 0 and document 20,000 gets 19,999 * 261 / 20,000 = 260, the last.
    const QDate day = days[size_t(doc - 1) * days.size() / kDocuments];
    const int household = int(rng() % kDocumentHouseholds) + 1;
    const unsigned kind = rng() % 100;
    const char* tip = kind < 90 ? "C" : kind < 94 ? "O" : kind < 97 ? "N" : "V";
    const int lines = int(rng() % 4) + 1;
    const char* cashier = cashiers[rng() % 2];
    // At most four lines step through six groups, so no group repeats within a document.
    for (int l = 0; l < lines; ++l) {
      qint64 amount = qint64(rng() % 400) + 5;
      if (*tip == 'O') amount = -amount;
      db.exec(
          "INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, DENUM, CODCLAS, "
          "NUMEP, CNP, ADRESA, TIPF, PLATNUME, INCANUME, LEGITIMA, RESTANTA, MAJOREST, DEPOZIT, CURENT, "
          "MAJOR, "
          "REDUCERE, TOTAL, TIP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '21.02.01', ?, '1800101123456', ?, "
          "'F', ?, "
          "?, 'CI AB 123456', 0, 0, 0, ?, 0, 0, ?, ?)",
          {doc, household, doc, *tip == 'C' ? "AR" : " - ", doc, day, villages[household % 4],
           QString::number(household), groups[(l + doc) % 6], QStringLiteral("POPESCU ION %1").arg(household),
           QStringLiteral("Str. Principala %1").arg(household),
           QStringLiteral("POPESCU ION %1").arg(household), cashier, amount, amount, tip});
      ++rows;
    }
  }
  // Takes every other working day: index 0 receives 300, index 2 pays 150, index 4 receives 300
  // again.
  for (size_t i = 0; i < days.size(); i += 2)
    db.exec("INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, INCANUME, PLATIT, INCASAT) VALUES (?, ?, ?, ?, ?, ?)",
            {qint64(i + 1), days[i], QStringLiteral("Dispozitie %1").arg(i + 1), cashiers[i % 2],
             qint64(i % 4 == 0 ? 0 : 150), qint64(i % 4 == 0 ? 300 : 0)});
  t.commit();
  return rows;
}

}  // namespace bench
