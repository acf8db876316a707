/*
 * Lets the user spread a line's total anew over six parts. edit() fills the fields from the
 * caller's line and remembers its total; store() builds a changed copy, has splitRefusal() judge
 * it against that total, and writes it back only when no refusal comes. The line is held by
 * pointer, so it must stay alive while edit() runs the dialog.
 */
#include "collection/ui/split_dialog.h"

#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/number_validator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

using collection::GroupedLine;

// The parts of a line, in the order the window shows them: arrears block, then the current year.
struct Part {
  const char* caption;
  const char* name;
  // A pointer to member, so edit() and store() reach the same amount of whichever line they hold
  // through one table.
  qint64 GroupedLine::*amount;
};
constexpr Part kParts[] = {
    {"Ramasita", "RestantaEdit", &GroupedLine::arrears},
    {"Majorari", "MajorestEdit", &GroupedLine::recordedIncreases},
    {"Sold", "DepozitEdit", &GroupedLine::deposit},
    {"Curente", "CurentEdit", &GroupedLine::current},
    {"Majorari", "MajorEdit", &GroupedLine::increases},
    {"Reducere", "ReducereEdit", &GroupedLine::reduction},
};

}  // namespace

TFModificare::TFModificare(Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
  setObjectName("TFModificare");
  setWindowTitle(collection::kSplitTitle);
  heading_ = titleLabel(this, QString());
  auto* sections = new QHBoxLayout;
  for (int s = 0; s < 2; ++s) {
    auto* box = new QGroupBox(s == 0 ? QStringLiteral("RESTANTA") : QStringLiteral("CURENT"), this);
    auto* form = new QFormLayout(box);
    // Box 0 takes parts 0 to 2 and box 1 takes parts 3 to 5, so moving an entry in kParts can move
    // its field to the other box.
    for (int i = 3 * s; i < 3 * s + 3; ++i) {
      auto* e = new QLineEdit(box);
      e->setObjectName(QString::fromLatin1(kParts[i].name));
      e->setValidator(new NumberValidator(6, 0, true, e));  // whole lei; below 0 on money taken back
      e->setAlignment(Qt::AlignRight);
      // textEdited comes from the user's typing and not from setText(), so filling the fields in
      // edit() does not enable the button. store_ is assigned further down, but the lambda reads
      // it only when the signal fires.
      connect(e, &QLineEdit::textEdited, this, [this] { store_->setEnabled(true); });
      form->addRow(QString::fromLatin1(kParts[i].caption), e);
      parts_[size_t(i)] = e;
    }
    sections->addWidget(box);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(sections);
  store_ = addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  connect(store_, &QPushButton::clicked, this, &TFModificare::store);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(status);
  new EnterMovesFocus(this, parts_.back(), store_);
}

bool TFModificare::edit(GroupedLine& line) {
  line_ = &line;
  total_ = line.total();
  heading_->setText(line.group);
  for (size_t i = 0; i < parts_.size(); ++i) parts_[i]->setText(QString::number(line.*kParts[i].amount));
  store_->setEnabled(false);
  parts_.front()->setFocus();
  return exec() == Accepted;
}

void TFModificare::store() {
  // The work is done on a copy: a refused split leaves the caller's line as it was and the dialog
  // open for correction.
  GroupedLine split = *line_;
  // An empty field or a lone minus converts to 0.
  for (size_t i = 0; i < parts_.size(); ++i) split.*kParts[i].amount = parts_[i]->text().toLongLong();
  QString refusal = collection::splitRefusal(split, total_);
  if (!refusal.isEmpty()) return messages_.inform(collection::kSplitTitle, refusal, MessageKind::Error);
  *line_ = split;
  accept();
}

}  // namespace ardeva
