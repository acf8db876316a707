#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the program's dialogs share.
namespace ardeva {

// An edit named `name` that keeps its text in upper case, at most `length` characters.
QLineEdit* upperCaseField(QWidget* parent, const char* name, int length);
// A password edit: upper case, at most 32 characters, shown as asterisks.
QLineEdit* passwordField(QWidget* parent, const char* name);
// The store button (`MemoreazaButton`, returned for the caller to connect) and "Renunt"
// (`RenuntButton`, which cancels the dialog), at the right of a row added to the layout.
QPushButton* addStoreAndCancel(QDialog* dialog, QBoxLayout* layout, const QString& store = QStringLiteral("Memoreaza"),
                               const QString& cancel = QStringLiteral("Renunt"));

}  // namespace ardeva
