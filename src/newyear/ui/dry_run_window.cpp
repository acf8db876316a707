/*
 * Turns a finished plan into a modal dialog that only reports. The constructor reads the plan
 * once, from the heading and counts through the two grids to the notes and buttons, and keeps only
 * formatted text. What the user decides comes back as the dialog's result code, so the caller must
 * test for Accepted before it writes anything.
 */
#include "newyear/ui/dry_run_window.h"

#include "core/edition.h"
#include "core/ui/dialog_parts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {

// `firstAmount` is the zero-based column from which cells are right-aligned: 1 in the totals grid,
// 3 in the households grid. The grid takes ownership of each item.
void addRow(QTableWidget* grid, const QStringList& texts, int firstAmount) {
  const int row = grid->rowCount();
  grid->insertRow(row);
  for (int column = 0; column < texts.size(); ++column) {
    auto* item = new QTableWidgetItem(texts[column]);
    if (column >= firstAmount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
  }
}

}  // namespace

TFVerificareAnNou::TFVerificareAnNou(const newyear::Plan& plan, const QString& sheet, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFVerificareAnNou");
  setWindowTitle(QStringLiteral("Initializare An Nou"));
  // Both grids use these two captions, so their amount columns always name the same dates.
  const QString closing =
      QStringLiteral("Situatia la %1").arg(plan.lastYear.lastDay().toString(edition::kDateFormat));
  const QString opening =
      QStringLiteral("Ramasite la %1").arg(plan.newYear().firstDay().toString(edition::kDateFormat));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Anul %1 din datele anului %2: nimic nu este scris inca")
                                         .arg(plan.newYear().number())
                                         .arg(plan.lastYear.number())));
  auto* summary =
      new QLabel(QStringLiteral("Gospodarii: %1.   Pagini: %2.   Debite aplicate paginilor: %3.")
                     .arg(plan.households.size())
                     .arg(plan.pages.isEmpty() ? QStringLiteral("-") : plan.pages.join(QStringLiteral(", ")))
                     .arg(plan.salesAndPurchasesApplied),
                 this);
  summary->setObjectName("SummaryLabel");
  summary->setWordWrap(true);
  layout->addWidget(summary);

  QTableWidget* totals = listGrid(this, "TotalsGrid", {QStringLiteral("Grupa"), closing, opening});
  // Summed from the very rows being shown, in 64 bits, so the TOTAL row cannot differ from the
  // lines above it.
  qint64 allClosing = 0, allOpening = 0;
  for (const newyear::TaxTotal& t : plan.totals) {
    addRow(totals, {t.group, QString::number(t.closing), QString::number(t.opening)}, 1);
    allClosing += t.closing;
    allOpening += t.opening;
  }
  addRow(totals, {QStringLiteral("TOTAL"), QString::number(allClosing), QString::number(allOpening)}, 1);
  // Spare height is shared 3:2:1 between the totals, the households and the notes.
  layout->addWidget(totals, 3);

  QTableWidget* households = listGrid(
      this, "HouseholdsGrid",
      {QStringLiteral("Localitatea"), QStringLiteral("ROL"), QStringLiteral("Nume"), closing, opening});
  for (const newyear::HouseholdOpening& h : plan.households)
    addRow(households,
           {h.village, h.roll, h.name, QString::number(h.closing), QString::number(h.opening.total())}, 3);
  layout->addWidget(households, 2);

  // A copy, so the lines added below leave the plan as it was.
  QStringList notes = plan.summary;
  // Put first so that it is read before the plan's own notes; the same test disables the
  // confirming button below.
  if (!plan.agrees())
    notes.prepend(
        QStringLiteral("Ramasitele anului nou nu sunt situatia de la 31 decembrie: initializarea nu se "
                       "poate face."));
  if (!sheet.isEmpty())
    notes << QStringLiteral("Totalurile pe impozite sunt si in %1.").arg(QDir::toNativeSeparators(sheet));
  auto* text = new QPlainTextEdit(notes.join(u'\n'), this);
  text->setObjectName("SummaryText");
  text->setReadOnly(true);
  layout->addWidget(text, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* go =
      addButton(buttons, this, QStringLiteral("&Initializeaza"), "InitializeazaButton", [this] { accept(); });
  // While this is disabled, the dialog can be left only by giving up, which yields Rejected.
  go->setEnabled(plan.agrees());
  addButton(buttons, this, QStringLiteral("&Renunt"), "RenuntButton", [this] { reject(); });
  layout->addLayout(buttons);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  layout->addWidget(status);
  sizeWithinScreen(this, QSize(860, 640));
}

}  // namespace ardeva
