#pragma once

#include "core/refusal.h"

#include <QString>
#include <optional>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}

// The budget classification codes: per claim (tax group), the account for natural and for legal
// persons (CodCL). A code beginning with "RO" is a bank account and must pass the IBAN check. The
// administrator keeps them; the register's claims and the cash desk's receipts read them.

// The code of the first row of the group for the kind of taxpayer; empty when there is none.
QString classificationCode(store::Database& db, const QString& group, bool naturalPerson);

struct ClassificationCode {
  qint64 id = 0;
  QString group;
  QString natural;  // CODCLF
  QString legal;    // CODCLJ
};

// How the list of codes is ordered: the claims every database starts with ("I") before the local
// fees ("T"), or by one of the columns the window shows.
enum class CodeOrder { KindAndGroup, Group, Natural, Legal };
std::vector<ClassificationCode> classificationCodes(store::Database& db, CodeOrder order);

// What the code dialog refuses, and at which field, checked in the dialog's order.
enum class CodeField { Group, Natural, Legal };
using CodeProblem = Refusal<CodeField>;
CodeProblem codeProblem(store::Database& db, const ClassificationCode& code,
                        std::optional<qint64> editing = std::nullopt);

// A new claim of the local fees ("T") under the next IDCOD number; returns that number.
qint64 addCode(store::Database& db, SettingsFile& settings, const ClassificationCode& code);
// New codes for a claim; a code that changed is written into the claim's receipt lines of its kind
// of payer too (TIPF "F" natural persons, the others legal ones), when the claim's receipts take
// their codes from this row (the first of its name).
void changeCode(store::Database& db, const ClassificationCode& before, const ClassificationCode& after);
// The first twelve claims, those every database starts with, cannot be deleted.
bool canDeleteCode(qint64 id);
// Deletes the claim; false (and nothing deleted) for one that cannot be.
bool deleteCode(store::Database& db, qint64 id);

}  // namespace ardeva
