#pragma once

#include <QDialog>

class QLineEdit;

namespace ardeva {

// Asks why a document is cancelled; the reason is required.
class TFMotivAnulare : public QDialog {
  Q_OBJECT
 public:
  explicit TFMotivAnulare(const QString& document, QWidget* parent = nullptr);
  QString reason() const;

 private:
  QLineEdit* reason_;
};

}  // namespace ardeva
