/*
 * Selects, searches and fills combo boxes. For searching, a proxy over the combo's model answers
 * one extra role with an item's search key, and the completer turns the typed text into the same
 * kind of key before matching, while the item's own text is what gets shown. When editing
 * finishes, findTyped decides which item stands.
 */
#include "core/ui/combo_helpers.h"

#include "core/distinct_values.h"
#include "core/text_rules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QIdentityProxyModel>
#include <QLineEdit>

namespace ardeva {

namespace {

constexpr int kSearchKeyRole = Qt::UserRole + 100;

// The items of a list, each also under its search key.
class SearchKeys : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == kSearchKeyRole)
      return searchKey(QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
    return QIdentityProxyModel::data(index, role);
  }
};

// Compares the typed text by its search key with the items' keys, and gives back an item's own text.
class SearchCompleter : public QCompleter {
 public:
  using QCompleter::QCompleter;
  // One element, as the list is flat: the typed text becomes the kind of key that data() gives for
  // kSearchKeyRole, so both sides compare alike.
  QStringList splitPath(const QString& path) const override { return {searchKey(path)}; }
  QString pathFromIndex(const QModelIndex& index) const override {
    return index.data(Qt::DisplayRole).toString();
  }
};

}  // namespace

void selectItem(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));  // MatchFixedString ignores case
}

void makeSearchable(QComboBox* combo) {
  // Must come first: a combo has a lineEdit() and takes a completer only while it is editable.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  auto* keys = new SearchKeys(combo);
  keys->setSourceModel(combo->model());
  auto* completer = new SearchCompleter(keys, combo);
  completer->setCompletionRole(kSearchKeyRole);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setFilterMode(Qt::MatchStartsWith);
  combo->setCompleter(completer);
  QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo, completer] {
    completer->popup()->hide();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    int picked = findTyped(items, combo->currentText());
    // A text that picks the item already current takes the else branch, so a half-typed name is
    // still written out whole. With no current item, itemText(-1) is empty and the field is
    // cleared.
    if (picked >= 0 && picked != combo->currentIndex())
      combo->setCurrentIndex(picked);
    else
      combo->setEditText(combo->itemText(combo->currentIndex()));
  });
}

void fillDistinct(QComboBox* combo, store::Database& db, const QString& table, const QString& column,
                  const QString& condition, const QVariantList& parameters) {
  combo->clear();
  combo->addItems(distinctValues(db, table, column, condition, parameters));
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace ardeva
