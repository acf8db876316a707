#pragma once

#include "core/login.h"

#include <QDialog>

class QLineEdit;

namespace ardeva {
class Messages;

// "Contul meu": the logged-in user's own password and identity document.
class TForm5 : public QDialog {
  Q_OBJECT
 public:
  TForm5(const LoggedInUser& me, QWidget* parent = nullptr);
  QString password() const;
  QString identity() const;

 private:
  QLineEdit* password_;
  QLineEdit* repeated_;
  QLineEdit* identity_;
};

// Opens "Contul meu" for the logged-in user and stores what he confirms.
void changeOwnAccount(Messages& messages, const QString& userFile, LoggedInUser& me, QWidget* parent);

}  // namespace ardeva
