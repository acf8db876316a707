#pragma once

#include "admin/administrator_settings.h"
#include "core/row_insert.h"
#include "support/data_directory.h"

#include <QDate>

// The rows the registers' tests stand on: households, their balances, obligations, debits and
// receipts, each given by the columns that matter to a test.
namespace ardeva::test {

struct RegisterRows : DataDirectory {
  // The town hall's settings stored, as the companion reads them beside the test.
  RegisterRows() {
    values.setText("PrimariaLab", "Deleni");
    values.setText("LocalitateaLab", "Comuna Deleni");
    values.save(db, settings);
  }

  void household(qint64 id, const QString& village, const QString& roll, const QString& noIncreases = "NU") {
    insertRow(db, "Gospodar",
              {{"IDGOS", id},
               {"SATUL", village},
               {"ROL", roll},
               {"NUMEP", QStringLiteral("Pop %1").arg(id)},
               {"CNP", QStringLiteral("17001010%1").arg(id, 5, 10, QChar(u'0'))},
               {"ADRESA", QStringLiteral("Str. Mare %1").arg(id)},
               {"TIP", "FIZICA"},
               {"NOTAX", noIncreases}});
  }
  // A yearly tax's balance row: the year's tax and what is unpaid of it, the arrears and deposit.
  void balance(qint64 household, const QString& group, qint64 yearly, qint64 unpaid, qint64 arrears = 0,
               qint64 deposit = 0, qint64 increases = 0) {
    insertRow(db, "SoldCalc",
              {{"IDRES", ++lastId},
               {"IDGOS", household},
               {"GRUPA", group},
               {"SUMA", yearly},
               {"REST", unpaid},
               {"REDUC", 0},
               {"SCUTIRE", 0},
               {"DATOR", arrears},
               {"DEPOZ", deposit},
               {"MAJOR", increases},
               {"DATORI", arrears},
               {"DEPOZI", deposit},
               {"MAJORI", increases}});
  }
  // An obligation row: its group, name, document, quantity and amounts.
  struct Obligation {
    QString group, name, document;
    double quantity = 0;
    QString unit;
    qint64 current = 0, arrears = 0, reduction = 0;
    QDate since;
    qint64 number = 0;
    QString kind;
    qint64 initialCurrent = -1;  // SUMA2, the current amount unless given
    qint64 initialArrears = -1;  // RESTINI, the arrears unless given
  };
  void obligation(qint64 household, const Obligation& o) {
    insertRow(db, "Datorii",
              {{"IDDAT", ++lastId},
               {"IDGOS", household},
               {"GRUPA", o.group},
               {"DENUM", o.name},
               {"DOCJUS", o.document},
               {"CANT", o.quantity},
               {"UM", o.unit},
               {"SUMA", o.current},
               {"REST", o.arrears},
               {"REDUC", o.reduction},
               {"DINDATA", o.since},
               {"NR", o.number},
               {"TIP", o.kind},
               {"SUMA2", o.initialCurrent < 0 ? o.current : o.initialCurrent},
               {"RESTINI", o.initialArrears < 0 ? o.arrears : o.initialArrears}});
  }
  void debit(qint64 household, const QString& group, const QString& category, qint64 number, QDate since,
             qint64 initial, qint64 unpaid) {
    insertRow(db, "Debit",
              {{"IDDEB", ++lastId},
               {"IDGOS", household},
               {"GRUPA", group},
               {"DOCJUS", "Borderou"},
               {"NR", number},
               {"CATEG", category},
               {"DENUM", group},
               {"DINDATA", since},
               {"PENDATA", since},
               {"SUMAINI", initial},
               {"SUMAC", unpaid}});
  }
  // A receipt's line: its kind, number and date, its total and the increases in it.
  void receipt(qint64 id, qint64 household, const QString& group, const QString& kind, qint64 number,
               QDate date, qint64 total, qint64 increases = 0, qint64 reduction = 0) {
    insertRow(db, "Chitante",
              {{"IDCHIT", id},
               {"IDGOS", household},
               {"GRUPA", group},
               {"TIP", kind},
               {"SERIA", "AB"},
               {"NR", number},
               {"DATAI", date},
               {"TOTAL", total},
               {"MAJOR", increases},
               {"MAJOREST", 0},
               {"REDUCERE", reduction}});
  }

  admin::AdministratorSettings values;
  qint64 lastId = 1000;
};

}  // namespace ardeva::test
