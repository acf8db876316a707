#pragma once

#include "registers/selection.h"

#include <QString>

namespace ardeva {
class Messages;
class Progress;
class SettingValues;
namespace sheets {
class SheetWriter;
}
namespace store {
class Database;
}
}  // namespace ardeva

// The Registrul Matricol: per taxpayer the assets the yearly taxes are assessed on, with the tax:
// land by category, dwellings and annexes by surface, material and year, vehicles; and the three
// side by side with a general total ("Cumulat").
namespace ardeva::registers {

enum class Matriculation { Land, Dwellings, Vehicles, Cumulated };

// What tells the four apart: the companion's name, the menu's entry, the name the files are
// numbered after and the title under which an empty selection is told.
struct MatriculationKind {
  Matriculation which;
  QString name;
  QString entry;
  QString fileBase;
  QString emptyTitle;
};
const MatriculationKind& kindOf(Matriculation which);
// The kind the companion names "matricol-" + `name`; nullptr when none is.
const MatriculationKind* matriculationNamed(const QString& name);

// Writes the register of the selection into `sheet` (not saved); false, with nothing written, when
// the selection holds nothing to list. In the cumulated register every taxpayer of the selection
// has one row, where his land and vehicles stand beside his dwellings.
bool writeMatriculation(store::Database& db, const SettingValues& values, const Selection& selection,
                        Matriculation which, sheets::SheetWriter& sheet, Progress& progress);

// Writes the register into the next free file of its name and opens it; an empty selection is told.
void deliverMatriculation(store::Database& db, const SettingValues& values, const Selection& selection,
                          Matriculation which, Messages& messages, Progress& progress);

}  // namespace ardeva::registers
