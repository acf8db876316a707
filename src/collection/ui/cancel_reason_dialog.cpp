/*
 * Asks for the reason of a cancellation and lets the dialog be accepted only with one that
 * collection::reasonRefusal() does not refuse. The caller runs it and, once accepted, takes the
 * text from reason().
 */
#include "collection/ui/cancel_reason_dialog.h"

#include "collection/cancellation.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFMotivAnulare::TFMotivAnulare(const QString& document, QWidget* parent) : QDialog(parent) {
  setObjectName("TFMotivAnulare");
  setWindowTitle(collection::kCancelTitle);
  reason_ = new QLineEdit(this);
  reason_->setObjectName("ReasonEdit");
  reason_->setMaxLength(collection::kReasonLength);
  reason_->setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, document));
  layout->addWidget(new QLabel(QStringLiteral("Motivul anularii"), this));
  layout->addWidget(reason_);
  QPushButton* cancel = addStoreAndCancel(this, layout, QStringLiteral("Anuleaza"), QStringLiteral("Renunt"));
  cancel->setDefault(true);
  // A refusal is shown at the field and leaves the dialog open, with the text typed so far kept
  // for correction.
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (auto refusal = collection::reasonRefusal(reason_->text())) return problemHint(reason_, refusal.text);
    accept();
  });
}

QString TFMotivAnulare::reason() const {
  return reason_->text();
}

}  // namespace ardeva
