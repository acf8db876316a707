#pragma once

#include "base/fixed_point.h"
#include "register/asset_pages.h"
#include "register/households.h"

#include <QString>
#include <optional>
#include <vector>

// A household as the agricultural register (RA) keeps it, and the pages of the tax register that
// it gives.
namespace ardeva::ra_import {

// A row of one of the RA's chapters: its row number (RAND) and its value (an area, a building's
// detail, a head count, a vehicle count).
struct ChapterRow {
  Fixed row;
  Fixed value;
};

// A land row of chapter 2, its areas in ha (the hectares plus the ares / 100).
struct LandRow {
  int row = 0;
  Fixed total;
  Fixed inside;  // the part inside the built-up area
};

struct RaHousehold {
  qint64 code = 0;  // CODID
  QString locality, street, houseNumber, roll;
  qint64 holderKind = 0;  // TIPRA: above 2 a legal person
  bool hasHead = false;   // CAP1 lists its head (COD 1), whose are the name, code and remarks
  QString name, personalCode, remarks;
  std::vector<LandRow> land;          // chapter 2, in row order
  std::vector<ChapterRow> buildings;  // chapter 10
  std::vector<ChapterRow> animals;    // chapter 7
  std::vector<ChapterRow> vehicles;   // chapter 9
};

// The household's record: its locality, roll, name, code, address and person type; a new one is
// not exempt, and keeps the RA's remarks.
households::Household householdOf(const RaHousehold& ra);
// "str. Mare nr.12", "nr.5", or empty.
QString addressOf(const QString& street, const QString& houseNumber);

// The zones the land and buildings are assessed in: the matrices hold these alone.
inline const QString kZones = QStringLiteral("ABCD");

// What the household's RA rows give to its pages: each page that has rows to come from, with every
// field the import writes; the slow vehicles of page 7 when chapter 9 counts them.
struct Pages {
  std::optional<asset_pages::Values> extravilan;  // Pag1
  std::optional<asset_pages::Values> buildings;   // Pag2
  std::optional<asset_pages::Values> intravilan;  // Pag4
  std::optional<asset_pages::Values> animals;     // Pag6
  std::optional<qint64> slowVehicles;             // LIN6 of Pag7
};
// `zone` is one of kZones (the caller refuses any other), `rank` the locality's.
Pages pagesOf(const RaHousehold& ra, QChar zone, const QString& rank);

}  // namespace ardeva::ra_import
