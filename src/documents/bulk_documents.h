#pragma once

#include "core/working_year.h"
#include "register/households.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ardeva {
class Progress;
class SettingValues;
namespace store {
class Database;
}
}  // namespace ardeva

// The documents sent to every household of a locality that owes something: the notices of
// payment, the summons and the enforcement titles. The three differ only in their template.
namespace ardeva::documents {

// Why the roll bounds chosen cannot be used: the lower above the upper, or no upper; empty when
// they can.
QString rollBoundsRefusal(qint64 from, qint64 to);
// The title of the two messages below.
inline const QString kListingTitle = QStringLiteral("Listare Formular");
// The message when no household of the locality is within the roll bounds.
inline const QString kNoRoll = QStringLiteral("Nu exista nici un ROL in conditiile alese!");
// The message when none of those households owes anything at the date.
inline const QString kNobodyOwes = QStringLiteral("Nici o gospodarie aleasa nu are de plata la data aleasa.");

struct BulkRequest {
  QString locality;
  qint64 rollFrom = 0, rollTo = 0;  // both ignored when they add up to no more than 1
  QDate date;                       // of the amounts
  qint64 firstNumber = 0;           // the registration number of the first document
  QDate registrationDate;
};

// The households of the locality within the roll bounds: a roll that is a number between them, or
// one that is no number and not below the lower bound as a text. Ordered by the roll as a text,
// then as a number.
std::vector<households::Household> selectHouseholds(store::Database& db, const BulkRequest& request);

// One page written: whose, its registration number and the total it asks for.
struct Page {
  qint64 household = 0;
  QString roll;
  qint64 number = 0;
  qint64 total = 0;
};

// Fills the template with one page for each of the households that owes something at the date, in
// their order, numbered from the first number on, and writes the document at `output`. A household
// that owes nothing gets no page and takes no number; when none owes anything, nothing is written.
// The progress counts the households. Throws ardeva::Error when the template or the output cannot
// be used.
std::vector<Page> writeBulk(store::Database& db, const SettingValues& townHall, const WorkingYear& year,
                            const BulkRequest& request, const std::vector<households::Household>& households,
                            const QString& templatePath, const QString& output, Progress& progress);

}  // namespace ardeva::documents
