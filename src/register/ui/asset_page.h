#pragma once

#include "register/asset_pages.h"

#include <QList>
#include <QWidget>

namespace ardeva {

// One asset page of the household window (tab "Pag<n>"): its title, controls bound to the fields
// of the page, and the panel ("Modi<n>") that offers to store or drop unsaved changes.
class AssetPage : public QWidget {
  Q_OBJECT
 public:
  explicit AssetPage(int number, QWidget* parent = nullptr);

  int number() const { return number_; }
  // The area the page's controls are laid out in; it scrolls when taller than the window.
  QWidget* body() const { return body_; }
  // A control named `control` bound to a field, of the kind the field needs: a numeric edit
  // `characters` characters wide that takes what the field's column holds, a choice list or a
  // check box with the caption.
  QWidget* bind(const QString& field, const QString& control, int characters = 0,
                const QString& caption = {});
  // The panels only natural persons or only legal persons see (buildings and annexes).
  void setPersonPanels(const QList<QWidget*>& natural, const QList<QWidget*>& legal);
  void showPersonPanels(bool legalPerson);

  // Shows the values as stored: the save panel is hidden.
  void showValues(const asset_pages::Values& values);
  asset_pages::Values values() const;
  bool hasUnsavedChanges() const;
  void setStored();
  // The control of a field, for a hint shown at it.
  QWidget* control(const QString& field) const;

 signals:
  void storeRequested();
  void dropRequested();

 private:
  struct Binding {
    QString field;
    asset_pages::Kind kind;
    QWidget* control;
    int length;  // the characters a numeric edit takes
  };
  void changed();

  int number_;
  QWidget* body_;
  QWidget* savePanel_;
  QList<Binding> bindings_;
  QList<QWidget*> natural_, legal_;
};

}  // namespace ardeva
