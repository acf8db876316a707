#pragma once

#include "core/row_insert.h"

#include <QString>
#include <QVariant>
#include <vector>

// A small agricultural register (RA) of the program that keeps it: its tables with the fields the
// import reads, written as dBase tables and packed as a ".ra" backup.
namespace ardeva::test::ra {

struct Tables {
  std::vector<NamedValues> identificare, cap1, cap2, cap10, cap7, cap9, tarlale, omTarla;

  // A household of the year, with its head (a head without a name leaves it without one).
  void household(qint64 code, int year, const QString& locality, const QVariant& roll, const QString& head,
                 int holderKind = 1, const QString& street = {}, const QString& number = {},
                 const QString& personalCode = {}, const QString& remarks = {});
  // A land row: the total area and the part inside the built-up area, in ha and ares.
  void land(qint64 code, int year, int row, int totalHa, double totalAres, int insideHa = 0,
            double insideAres = 0);
  void building(qint64 code, int row, double value);
  void animals(qint64 code, int year, double row, int count);
  void vehicles(qint64 code, int row, int count);
};

// Writes the tables into the folder as the RA program keeps them.
void writeTables(const QString& folder, const Tables& tables);
// The backup of the tables: entries "Data\<table>.dbf".
void pack(const Tables& tables, const QString& raFile);

// The localities the sample register's households live in, as the tax register's DefZone lists
// them: Deleni (A, IV), Valea Mare (B, V), Poiana (zone E); Lunca is not listed.
struct Locality {
  const char* name;
  const char* zone;
  const char* rank;
};
inline const Locality kLocalities[] = {{"Deleni", "A", "IV"}, {"Valea Mare", "B", "V"}, {"Poiana", "E", "V"}};

// The sample register of the year: the households the import tests check, one case of the import
// each (see the tests), and rows of the year before that it leaves out.
Tables sample(int year);

}  // namespace ardeva::test::ra
