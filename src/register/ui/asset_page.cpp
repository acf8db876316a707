/*
 * Carries one page of asset values between a map keyed by field name and the widgets that edit
 * them. bind() makes a control to suit the field's kind and records it in bindings_; showValues()
 * and values() walk that list in opposite directions, so a field must be bound before it can be
 * shown or read back. The save panel doubles as the unsaved-changes flag: an edit shows it and
 * setStored() hides it. Its buttons merely emit signals, and the panel stays open until
 * setStored() or showValues() is called.
 */
#include "register/ui/asset_page.h"

#include "base/fixed_point.h"
#include "core/ui/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ardeva {

using asset_pages::Kind;

AssetPage::AssetPage(int number, QWidget* parent) : QWidget(parent), number_(number), body_(new QWidget) {
  setObjectName(QStringLiteral("Pag%1").arg(number));
  QLabel* title = titleLabel(this, asset_pages::page(number).title);
  title->setObjectName("PageTitle");

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body_);

  savePanel_ = new QFrame(this);
  savePanel_->setObjectName(QStringLiteral("Modi%1").arg(number));
  // The rule is tied to the panel's object name; without that selector the labels and buttons
  // inside would take the background and border too.
  savePanel_->setStyleSheet("#" + savePanel_->objectName() +
                            " { background: #FFF4C2; border: 1px solid #D9B44A; }");
  auto* panel = new QHBoxLayout(savePanel_);
  panel->addWidget(new QLabel(QStringLiteral("Datele paginii au fost modificate."), savePanel_));
  panel->addStretch();
  addButton(panel, savePanel_, QStringLiteral("Memoreaza modificarile"), "MemoreazaButton",
            [this] { emit storeRequested(); });
  addButton(panel, savePanel_, QStringLiteral("Anuleaza modificarile"), "AnuleazaButton",
            [this] { emit dropRequested(); });
  savePanel_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title);
  layout->addWidget(scroll, 1);
  layout->addWidget(savePanel_);
}

QWidget* AssetPage::bind(const QString& field, const QString& control, int characters,
                         const QString& caption) {
  Kind kind = asset_pages::kind(field);
  QWidget* widget = nullptr;
  if (kind == Kind::Number) {
    auto* edit = new QLineEdit(body_);
    // Exactly what the column holds: a count takes no decimals, an area no more digits than fit.
    const store::Column& column = asset_pages::column(number_, field);
    // A column of size 8 and scale 2 takes 6 digits before the point and 2 after it.
    acceptDigits(edit, column.size - column.scale, column.scale);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(characters + 1, u'0')) + 14);
    connect(edit, &QLineEdit::textChanged, this, &AssetPage::changed);
    widget = edit;
  } else if (kind == Kind::YesNo) {
    auto* box = new QCheckBox(caption, body_);
    connect(box, &QCheckBox::toggled, this, &AssetPage::changed);
    widget = box;
  } else {
    auto* choice = new QComboBox(body_);
    // Filled before the signal is connected: the first item added moves the index from -1 to 0,
    // which would otherwise open the save panel.
    choice->addItems(asset_pages::choices(kind));
    connect(choice, &QComboBox::currentIndexChanged, this, &AssetPage::changed);
    widget = choice;
  }
  widget->setObjectName(control);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  // The edit's limit as it stands here is kept, since showValues() may raise it and needs the
  // normal one to return to.
  bindings_.append({field, kind, widget, edit ? edit->maxLength() : 0});
  return widget;
}

void AssetPage::setPersonPanels(const QList<QWidget*>& natural, const QList<QWidget*>& legal) {
  natural_ = natural;
  legal_ = legal;
}

void AssetPage::showPersonPanels(bool legalPerson) {
  for (QWidget* panel : natural_) panel->setVisible(!legalPerson);
  for (QWidget* panel : legal_) panel->setVisible(legalPerson);
}

void AssetPage::showValues(const asset_pages::Values& values) {
  for (const Binding& b : bindings_) {
    // Filling a control must not count as an edit, so its signals are held back during this pass
    // of the loop.
    QSignalBlocker quiet(b.control);
    QVariant v = values.value(b.field);
    switch (b.kind) {
      case Kind::Number: {
        // A stored value longer than the edit (another program's, an import's) is shown whole, so
        // that storing the page never cuts it.
        auto* edit = static_cast<QLineEdit*>(b.control);
        QString text = Fixed::fromVariant(v).value_or(Fixed()).toShortString();
        // With a normal limit of 6, a text of 9 characters raises it to 9, and the next short
        // value brings it back to 6.
        edit->setMaxLength(std::max(b.length, int(text.size())));
        edit->setText(text);
        break;
      }
      case Kind::YesNo:
        static_cast<QCheckBox*>(b.control)->setChecked(v.toString() == u"DA");
        break;
      case Kind::Material:
      case Kind::Dwelling: {
        auto* choice = static_cast<QComboBox*>(b.control);
        // An index outside the list shows the empty page's choice, as an unknown zone does.
        int index = int(Fixed::fromVariant(v).value_or(Fixed()).wholeLei());
        if (index < 0 || index >= choice->count()) index = asset_pages::emptyValue(b.field, {}, {}).toInt();
        choice->setCurrentIndex(index);
        break;
      }
      case Kind::Zone:
      case Kind::Rank:
        static_cast<QComboBox*>(b.control)->setCurrentText(v.toString());
        break;
    }
  }
  setStored();
}

asset_pages::Values AssetPage::values() const {
  asset_pages::Values values;
  for (const Binding& b : bindings_) {
    QVariant v;
    switch (b.kind) {
      case Kind::Number: {
        // A text that is not a number (an empty edit, a lone point) counts as 0.
        QString text = static_cast<QLineEdit*>(b.control)->text();
        v = QVariant::fromValue(Fixed::parse(text.toStdString()).value_or(Fixed()));
        break;
      }
      case Kind::YesNo:
        v = static_cast<QCheckBox*>(b.control)->isChecked() ? QStringLiteral("DA") : QStringLiteral("NU");
        break;
      case Kind::Material:
      case Kind::Dwelling:
        // The position is the value handed on, so reordering the choice list would change the
        // meaning of stored data.
        v = static_cast<QComboBox*>(b.control)->currentIndex();
        break;
      case Kind::Zone:
      case Kind::Rank:
        v = static_cast<QComboBox*>(b.control)->currentText();
        break;
    }
    values.insert(b.field, v);
  }
  return values;
}

bool AssetPage::hasUnsavedChanges() const {
  // isHidden() tells whether the panel itself was hidden; isVisible() would also be false while
  // the page sits on a tab that is not in front, and its changes would be missed.
  return !savePanel_->isHidden();
}

void AssetPage::setStored() {
  savePanel_->hide();
}

QWidget* AssetPage::control(const QString& field) const {
  for (const Binding& b : bindings_)
    if (b.field == field) return b.control;
  return nullptr;
}

// Reacts to the edit, not to the value: typing a number and then restoring the old one still
// leaves the page marked as changed.
void AssetPage::changed() {
  savePanel_->show();
}

}  // namespace ardeva
