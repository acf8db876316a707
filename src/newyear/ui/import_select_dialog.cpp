/*
 * Asks which parts of last year's data to carry over and returns the answer as a value. The
 * constructor builds the widgets once, without a year; `choose` then fills in the title, ticks
 * every box and blocks until the dialog closes. Because it resets the boxes itself, a second call
 * does not start from the previous answer.
 */
#include "newyear/ui/import_select_dialog.h"

#include "core/ui/dialog_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TImportSelect::TImportSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("TImportSelect");
  setWindowTitle(QStringLiteral("Initializare An Nou"));
  title_ = titleLabel(this, {});
  auto box = [this](const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(name);
    return b;
  };
  pages_ = box("MatricolaCheck", QStringLiteral("Preia Matricola actualizata de anul trecut"));
  arrears_ = box("RamasiteCheck", QStringLiteral("Preia lista de ramasite calculata la 1.ian.a.c."));
  fees_ = box("TaxeCheck", QStringLiteral("Preia taxele restante din anul trecut"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  for (QCheckBox* b : {pages_, arrears_, fees_}) layout->addWidget(b);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("&Am ales"), "AmAlesButton", [this] { accept(); });
  addButton(buttons, this, QStringLiteral("&Renunt"), "RenuntButton", [this] { reject(); });
  layout->addLayout(buttons);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  layout->addWidget(status);
}

std::optional<newyear::Choices> TImportSelect::choose(int lastYear) {
  title_->setText(QStringLiteral("Alegeti datele de preluat din %1").arg(lastYear));
  for (QCheckBox* b : {pages_, arrears_, fees_}) b->setChecked(true);
  if (exec() != QDialog::Accepted) return std::nullopt;
  // The values are passed by position, so this order must follow that of Choices. Confirming with
  // every box cleared still returns a value, unlike giving up.
  return newyear::Choices{pages_->isChecked(), arrears_->isChecked(), fees_->isChecked()};
}

}  // namespace ardeva
