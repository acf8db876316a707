/*
 * Shows and changes two paths of this workstation: the server's data directory and the folder for
 * automatic backups. The constructor builds a row for each through pathRow, whose two buttons lead
 * to the change and remove methods. setPaths hands in the connection state and the folder chooser,
 * and showPaths then puts the values on the labels, so it has to come after setPaths. A button's
 * method runs its checks, stores the path through workstation_paths, then updates its label and
 * tells the user; a change of the server also ends in restart_.
 */
#include "admin/ui/workstation_paths_panel.h"

#include "admin/backup.h"
#include "core/messages.h"
#include "core/ui/file_chooser.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "core/workstation_paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

WorkstationPathsPanel::WorkstationPathsPanel(Messages& messages, std::function<void()> restart,
                                             QWidget* parent)
    : QWidget(parent), messages_(messages), restart_(std::move(restart)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // serverPath_ and backupPath_ have no initial value: these two pathRow calls create the labels
  // and set the members, so nothing may use them earlier.
  layout->addWidget(pathRow("Cale Server :", serverPath_, "ServerPathLabel", "ChangeServerButton",
                            "Modificare cale server.", &WorkstationPathsPanel::changeServer,
                            "RemoveServerButton", "Stergere cale server. Lucru local.",
                            &WorkstationPathsPanel::removeServer));
  layout->addWidget(pathRow("Cale Salvari :", backupPath_, "BackupPathLabel", "ChangeBackupButton",
                            "Modificare cale salvari automate.", &WorkstationPathsPanel::changeBackupFolder,
                            "RemoveBackupButton", "Stergere cale salvari automate.",
                            &WorkstationPathsPanel::removeBackupFolder));
}

// The new label goes back through the reference to pointer, which is how one function fills either
// member. The row is made without a parent; adding it to the panel's layout gives it one, and with
// it an owner.
QWidget* WorkstationPathsPanel::pathRow(const QString& caption, QLabel*& label, const char* name,
                                        const char* change, const char* changeHint,
                                        void (WorkstationPathsPanel::*changeAction)(), const char* remove,
                                        const char* removeHint,
                                        void (WorkstationPathsPanel::*removeAction)()) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption, row));
  label = new QLabel(QStringLiteral("-"), row);
  label->setObjectName(QString::fromLatin1(name));
  label->setStyleSheet("font-weight: bold;");
  // The stretch of 1 gives the label the spare width, so the buttons stay at the right edge
  // whatever the length of the path.
  layout->addWidget(label, 1);
  const std::tuple<const char*, const char*, const char*, void (WorkstationPathsPanel::*)()> buttons[] = {
      {"...", change, changeHint, changeAction}, {"X", remove, removeHint, removeAction}};
  for (auto [text, buttonName, hint, action] : buttons) {
    auto* b = new QPushButton(QString::fromLatin1(text), row);
    b->setObjectName(QString::fromLatin1(buttonName));
    b->setToolTip(QString::fromLatin1(hint));
    b->setFixedWidth(32);
    // Inside a dialog an auto-default button could be pressed by Enter typed in another field,
    // here changing or removing a path.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
    layout->addWidget(b);
  }
  return row;
}

// Only stores the values; the labels stay as they were until showPaths. The chooser is not owned
// and has to live as long as the buttons can be pressed; with null, no folder can be picked.
void WorkstationPathsPanel::setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser) {
  connected_ = connected;
  dataDirectory_ = dataDirectory;
  chooser_ = chooser;
}

// The server path comes from the last setPaths, while the backup folder is read from
// workstation_paths at each call.
void WorkstationPathsPanel::showPaths() {
  serverPath_->setText(connected_ ? dataDirectory_ : QStringLiteral(" -   "));
  QString backups = workstation_paths::backupFolder();
  backupPath_->setText(backups.isEmpty() ? QStringLiteral("-") : backups);
}

void WorkstationPathsPanel::changeServer() {
  if (!chooser_) return;
  QString path = chooser_->folder(this, QStringLiteral("Indicati baza de date din retea"));
  if (path.isEmpty()) return;
  // A non-empty answer names a table not found under the chosen folder, so nothing is stored and
  // the old path stays in force.
  if (!admin::missingServerTable(path).isEmpty()) {
    messages_.show(
        QStringLiteral("Conectare server"),
        QStringLiteral(
            "Baza de date %1\r\nNU este accesibila!\r\nVerificati conexiunea si reporniti programul!")
            .arg(path),
        MessageKind::Error, button::Ok);
    return;
  }
  // When storing fails the method stops here: the label keeps the old path and restart_ is not
  // called. The other three methods follow the same order.
  if (!showingErrors(messages_, [&] { workstation_paths::setServerDirectory(path); })) return;
  serverPath_->setText(path);
  messages_.inform(QStringLiteral("Conectat la server"),
                   QStringLiteral("Conectarea la server a reusit!\r\nPorniti programul din nou !"));
  restart_();
}

void WorkstationPathsPanel::removeServer() {
  // The label itself tells whether there is a path: its placeholders "-", " -   " and "  -" have
  // 1, 5 and 3 characters, all under 7. A new placeholder has to stay under that limit.
  if (serverPath_->text().size() < 7) return problemHint(serverPath_, QStringLiteral("Nu aveti ce sterge."));
  if (!messages_.confirm(QStringLiteral("Stergere cale server"),
                         QStringLiteral("Doriti sa va deconectati de la server?")))
    return;
  // An empty directory is how the removal is stored; connected_ is left alone, since restart_
  // follows.
  if (!showingErrors(messages_, [&] { workstation_paths::setServerDirectory(QString()); })) return;
  serverPath_->setText(QStringLiteral("  -"));
  messages_.inform(QStringLiteral("Deconectat de la server"),
                   QStringLiteral("Sunteti deconectat de la server!\r\nPorniti programul din nou !"));
  restart_();
}

// The connection is tested before the chooser, so a connected workstation gets the refusal without
// first picking a folder.
void WorkstationPathsPanel::changeBackupFolder() {
  if (connected_) {
    messages_.show(QStringLiteral("Salvare Automata"), QStringLiteral("Numai Serverul poate salva automat!"),
                   MessageKind::Error, button::Ok);
    return;
  }
  if (!chooser_) return;
  QString path = chooser_->folder(this, QStringLiteral("Indicati calea salvarilor automate"));
  if (path.isEmpty()) return;
  // Tested before storing, so a folder that refuses writing is reported now and not at a later
  // backup.
  if (!admin::canWriteIn(path)) {
    messages_.show(QStringLiteral("Stabilire cale salvari"),
                   QStringLiteral("Nu pot scrie in %1 !\r\nAlegeti alta cale, unde sa pot scrie!").arg(path),
                   MessageKind::Error, button::Ok);
    return;
  }
  if (!showingErrors(messages_, [&] { workstation_paths::setBackupFolder(path); })) return;
  backupPath_->setText(path);
  messages_.inform(QStringLiteral("Salvari automate"),
                   QStringLiteral("Calea pentru Salvari Automate este acum\r\n%1.").arg(path));
}

void WorkstationPathsPanel::removeBackupFolder() {
  // Trimmed, the placeholder "-" has 1 character and counts as no folder.
  if (backupPath_->text().trimmed().size() < 2)
    return problemHint(backupPath_, QStringLiteral("Nu aveti ce sterge."));
  if (!messages_.confirm(QStringLiteral("Stergere cale salvari"),
                         QStringLiteral("Doriti sa dezactivati salvarea automata?")))
    return;
  if (!showingErrors(messages_, [&] { workstation_paths::setBackupFolder(QString()); })) return;
  backupPath_->setText(QStringLiteral("-"));
  messages_.inform(QStringLiteral("Salvare Automata"),
                   QStringLiteral("Salvarea automata a fost dezactivata!"));
}

}  // namespace ardeva
