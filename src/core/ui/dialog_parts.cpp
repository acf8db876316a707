/*
 * Builds the edits, buttons, titles and grids that dialogs share, and sizes their windows. Each
 * builder gives its widget a Qt parent, which owns it, and an object name by which it can be
 * found; the caller places the widget in a layout, except for the button helpers, which do that
 * themselves.
 */
#include "core/ui/dialog_parts.h"

#include "core/ui/number_validator.h"
#include "core/ui/upper_case.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace ardeva {

QLineEdit* upperCaseField(QWidget* parent, const char* name, int length) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  makeUpperCase(e, length);
  return e;
}

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setReadOnly(true);
  return e;
}

QLineEdit* passwordField(QWidget* parent, const char* name) {
  // The login's password edit in TForm3 also calls makeUpperCase with 32; keep the two alike, or a
  // password entered here might not be typable there.
  QLineEdit* e = upperCaseField(parent, name, 32);
  e->setEchoMode(QLineEdit::Password);
  return e;
}

void acceptNumbersOnly(QLineEdit* edit, bool negative) {
  edit->setValidator(new NumberValidator(9, 4, negative, edit));
  edit->setAlignment(Qt::AlignRight);
}

void acceptDigits(QLineEdit* edit, int whole, int decimals) {
  edit->setValidator(new NumberValidator(whole, decimals, false, edit));
  // Room for the digits and one decimal sign: 9 whole digits and 2 decimals give 9 + 1 + 2 = 12
  // characters, 9 and 0 give just 9.
  edit->setMaxLength(whole + (decimals > 0 ? 1 + decimals : 0));
  edit->setAlignment(Qt::AlignRight);
}

QPushButton* addStoreAndCancel(QDialog* dialog, QBoxLayout* layout, const QString& store,
                               const QString& cancel) {
  auto* storeButton = new QPushButton(store, dialog);
  storeButton->setObjectName("MemoreazaButton");
  // Push buttons in a QDialog are auto-default, so ENTER in a field would press one of them;
  // switching this off leaves ENTER to the fields.
  storeButton->setAutoDefault(false);
  auto* cancelButton = new QPushButton(cancel, dialog);
  cancelButton->setObjectName("RenuntButton");
  cancelButton->setAutoDefault(false);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(storeButton);
  row->addWidget(cancelButton);
  layout->addLayout(row);
  return storeButton;
}

QLabel* titleLabel(QWidget* parent, const QString& text) {
  auto* title = new QLabel(text, parent);
  title->setObjectName("TitleLabel");
  title->setStyleSheet("font: bold 14px 'Arial'; color: #365F9C;");
  return title;
}

QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& titles) {
  auto* grid = new QTableWidget(0, int(titles.size()), parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setHorizontalHeaderLabels(titles);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  return grid;
}

void sizeWithinScreen(QWidget* window, QSize wanted) {
  // At most 1024 - 16 by 768 - 72, that is 1008 x 696, on any screen. A smaller screen lowers it
  // further: an available area of 800 x 560 leaves 784 x 524. Only half the height is taken off
  // there, because availableGeometry() already leaves out the task bar.
  QSize room = kSmallestScreen - kFrameAndTaskBar;
  if (const QScreen* screen = window->screen())
    room = room.boundedTo(screen->availableGeometry().size() -
                          QSize(kFrameAndTaskBar.width(), kFrameAndTaskBar.height() / 2));
  window->resize(wanted.boundedTo(room));
}

QPushButton* addButton(QBoxLayout* layout, QWidget* parent, const QString& caption, const char* name,
                       std::function<void()> action) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  // The parent is the connection's context, so it must not be null, and the action no longer runs
  // once the parent is destroyed.
  QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
  layout->addWidget(b);
  return b;
}

}  // namespace ardeva
