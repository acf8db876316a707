#pragma once

#include <QDate>
#include <QLineEdit>

namespace ardeva {

// The edit of a personal or company code: it takes digits only, at most 13, and tells whether its
// text is a valid CNP.
class TCNPEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCNPEdit(QWidget* parent = nullptr);

  bool corect() const;
  QDate nascutLa() const;
  QString sex() const;
  bool acceptGol() const { return acceptGol_; }
  void setAcceptGol(bool accept) { acceptGol_ = accept; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool acceptGol_ = false;
};

}  // namespace ardeva
