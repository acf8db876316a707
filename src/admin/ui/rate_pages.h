#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ardeva {

class Messages;
class SettingValues;

// The controls of the administrator's values: each named as its value, made as its definition says
// (numbers only for a number, read-only for a level set by law unless unlocked, the items of a choice).
class SettingControls {
 public:
  QLineEdit* edit(const QString& name);
  QComboBox* choice(const QString& name);

  void show(const SettingValues& values) const;
  void store(SettingValues& values) const;
  void unlockLevels(bool unlocked) const;

 private:
  QHash<QString, QLineEdit*> edits_;
  QHash<QString, QComboBox*> choices_;
};

// A page of legal tax levels and percentages, with its entry in the window's page list.
struct RatePage {
  QString entry;
  QWidget* page;
};
// The pages under "TAXE - Valori fixate", in their order: land outside, buildings, annexes, land
// inside, transport, pasture, other taxes, lorries and combinations over 12 t, water transport.
std::vector<RatePage> ratePages(SettingControls& controls, Messages& messages);

// The bold blue title of a page of the window.
QLabel* pageHeading(const QString& text, QWidget* parent);

}  // namespace ardeva
