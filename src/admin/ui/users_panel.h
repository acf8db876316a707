#pragma once

#include <QGroupBox>

class QTableWidget;

namespace ardeva {

class Messages;
namespace store {
class Database;
}

// "Gestiune utilizatori": the working list of users and the buttons that add, change and delete
// one (through TFAddUser). Users are added only while the list is being managed.
class UsersPanel : public QGroupBox {
 public:
  UsersPanel(store::Database& db, Messages& messages, QWidget* parent = nullptr);

  void setManaging(bool managing) { managing_ = managing; }
  // Lists the users again, the one named `current` selected (else the first).
  void reload(const QString& current = {});

 private:
  void add();
  void edit();
  void remove();

  store::Database& db_;
  Messages& messages_;
  QTableWidget* grid_;
  bool managing_ = false;
};

}  // namespace ardeva
