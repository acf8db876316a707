#pragma once

#include <QSize>
#include <QString>

#include <QStringList>
#include <functional>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// Pieces the program's windows and dialogs share.
namespace ardeva {

// An edit named `name` that keeps its text in upper case, at most `length` characters.
QLineEdit* upperCaseField(QWidget* parent, const char* name, int length);
// An edit that shows a value and takes no typing.
QLineEdit* readOnlyField(QWidget* parent, const char* name);
// A password edit: upper case, at most 32 characters, shown as asterisks.
QLineEdit* passwordField(QWidget* parent, const char* name);
// Lets the edit take numbers only (a comma or a point before the decimals, see NumberValidator),
// with at most four decimals, and a minus sign when `negative`; the text stands at the right.
void acceptNumbersOnly(QLineEdit* edit, bool negative = true);
// Lets the edit take only what a column of `whole` digits and `decimals` decimals holds: no
// negative numbers, no point at all when there are no decimals; the text stands at the right.
void acceptDigits(QLineEdit* edit, int whole, int decimals);

// The store button (`MemoreazaButton`, returned for the caller to connect) and "Renunt"
// (`RenuntButton`, which cancels the dialog), at the right of a row added to the layout.
QPushButton* addStoreAndCancel(QDialog* dialog, QBoxLayout* layout,
                               const QString& store = QStringLiteral("Memoreaza"),
                               const QString& cancel = QStringLiteral("Renunt"));

// The bold coloured title line of a dialog (`TitleLabel`).
QLabel* titleLabel(QWidget* parent, const QString& text);

// A read-only list of rows, one selected at a time, with the given column titles.
QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& titles);

// The smallest screen the program is made for: every window fits it whole, with its frame and a
// task bar.
inline constexpr QSize kSmallestScreen{1024, 768};
inline constexpr QSize kFrameAndTaskBar{16, 72};
// Gives a window the size it opens at: `wanted`, or less where the screen it opens on (and at most
// the smallest screen) has less room.
void sizeWithinScreen(QWidget* window, QSize wanted);

// A button that runs `action`, added to the layout.
QPushButton* addButton(QBoxLayout* layout, QWidget* parent, const QString& caption, const char* name,
                       std::function<void()> action);

}  // namespace ardeva
