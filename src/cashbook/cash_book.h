#pragma once

#include "core/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {
class Messages;
class Progress;
class SettingsFile;
struct LoggedInUser;
namespace store {
class Database;
}
}  // namespace ardeva

// The cash register book: every movement of cash, day by day. The receipts and payment orders of a
// day and cashier come in as one centralizer line; the operations entered by hand (RegCasa) as
// they are. The book is built anew in a working table of this workstation at every opening, and
// changes made meanwhile go to RegCasa and to the book alike.
namespace ardeva::cashbook {

inline const QString kTitle = QStringLiteral("Registru de Casa");
// The cashier filter's first choice, which lets every cashier through.
inline const QString kAnyCashier = QStringLiteral(" * indiferent *");
inline const QString kCentralizerDocument = QStringLiteral("Centralizator zilnic");

// One line of the book; a centralizer line has a negative identifier.
struct Line {
  qint64 id = 0;
  QDate date;
  QString document;
  qint64 paid = 0;
  qint64 received = 0;
  QString cashier;

  bool isCentralizer() const { return id < 0; }
  bool operator==(const Line&) const = default;
};

// The columns of the book's lines as the window shows them and the companion prints them, a line's
// texts in them, and which of them hold amounts.
inline const QStringList kLineColumns = {QStringLiteral("Document justificativ"), QStringLiteral("Platit"),
                                         QStringLiteral("Incasat"), QStringLiteral("Operator")};
QStringList lineTexts(const Line& line);
bool isAmountColumn(int column);

// The day shown and the cashier chosen (empty, or kAnyCashier, for all of them).
struct Filter {
  QDate day;
  QString cashier;

  // The cashier chosen, or nothing for every cashier (kAnyCashier).
  QString chosenCashier() const { return cashier == kAnyCashier ? QString() : cashier; }
};

// The book's page of one day: the balance brought forward from every earlier day, the day's lines
// ordered by cashier, and its totals.
struct Page {
  qint64 broughtForward = 0;
  std::vector<Line> lines;
  qint64 totalReceived = 0;
  qint64 totalPaid = 0;

  qint64 toCarry() const { return broughtForward + totalReceived - totalPaid; }
};

// A manual operation as the operation dialog gives it.
struct Operation {
  enum class Kind { Receipt, Payment };  // "INCASARE", "PLATA"
  QDate date;
  QString document;
  Kind kind = Kind::Receipt;
  qint64 amount = 0;
};
QString kindText(Operation::Kind kind);
// The operation a line of the book holds: a payment when nothing was received.
Operation operationOf(const Line& line);

// What the operation dialog refuses, and at which field; the document text is squeezed first.
enum class OperationField { Document, Amount };
using OperationProblem = Refusal<OperationField>;
OperationProblem operationProblem(Operation& operation);

// Why the user may not change or delete the line selected (nullptr when the grid is empty), in the
// order the window checks; empty when he may. Only the administrator and the roll clerks change and
// delete, and only operations entered by hand.
enum class Edit { Change, Delete };
QString editRefusal(Edit edit, int rank, const Line* selected);

// The cashier filter's choices: kAnyCashier, then every cashier of the receipts, in order.
QStringList cashierChoices(store::Database& db);
// The supporting documents already written in RegCasa, for the operation dialog's list.
QStringList documentChoices(store::Database& db);

class CashBook {
 public:
  // The working table that holds the book.
  static inline const QString kTable = QStringLiteral("RegCasaZi");

  CashBook(store::Database& db, SettingsFile& settings) : db_(db), settings_(settings) {}

  // Builds the book anew from the receipts and RegCasa, showing its progress. A book that cannot be
  // made anew (its file held by another program) is told and gives false.
  bool open(Messages& messages, Progress& progress);

  Page page(const Filter& filter) const;
  // The sum received less the sum paid before the filter's day, over the filter's cashier.
  qint64 broughtForward(const Filter& filter) const;

  // Stores the operation under the next IDRC, entered by the user; returns its line.
  Line add(const Operation& operation, const LoggedInUser& user);
  // Change the line's operation or delete it, in RegCasa and in the book; a refusal of editRefusal
  // is an error (ardeva::Error) and changes nothing.
  Line change(const Line& line, const Operation& operation, const LoggedInUser& user);
  void remove(const Line& line, const LoggedInUser& user);

 private:
  store::Database& db_;
  SettingsFile& settings_;
};

}  // namespace ardeva::cashbook
