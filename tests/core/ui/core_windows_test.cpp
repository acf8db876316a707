// The core's windows, driven by their named controls.

#include "core/edition.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/file_chooser.h"
#include "core/ui/main_window.h"
#include "core/ui/message_dialog.h"
#include "core/ui/problem_hint.h"
#include "core/ui/progress_window.h"
#include "core/ui/romanian_texts.h"
#include "core/ui/startup_window.h"
#include "support/fixed_clock.h"
#include "support/screenshots.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

namespace ardeva {
namespace {

// Finds a button by its object name, the caption followed by "Button", as in "DAButton". An
// unknown caption gives null, which the callers do not test for.
QPushButton* buttonOf(TErori& dialog, const char* caption) {
  return dialog.findChild<QPushButton*>(QString::fromLatin1(caption) + "Button");
}

TEST(MessageDialog, ShowsTheKindTheTextAndTheButtonsOfTheMessage) {
  TErori dialog;
  // The byte \x01 starts bold text and \x02 goes back to normal. The literals are split after each
  // one because a \x escape takes in all the hex digits that follow: the A of "ATENTIE" and the D
  // of "Datele" would become part of the number.
  dialog.prepare("Restaurare",
                 "\x01"
                 "ATENTIE!\r\n\x02"
                 "Datele curente vor fi inlocuite.",
                 int(MessageKind::Warning), button::Da | button::Nu);
  EXPECT_EQ(dialog.windowTitle(), "Atentie !");
  EXPECT_EQ(dialog.findChild<QLabel*>("TitleLabel")->text(), "Restaurare");
  QString text = dialog.findChild<QLabel*>("TextLabel")->text();
  EXPECT_TRUE(text.contains("<b>ATENTIE!</b>")) << text.toStdString();
  EXPECT_TRUE(text.contains(">Datele curente vor fi inlocuite.<")) << text.toStdString();
  // A child of a hidden window reports isVisible() as false, so the buttons can be checked only
  // once the dialog is shown.
  dialog.show();
  EXPECT_TRUE(buttonOf(dialog, "DA")->isVisible());
  EXPECT_EQ(buttonOf(dialog, "DA")->geometry(), QRect(65, 144, 73, 25));
  EXPECT_EQ(buttonOf(dialog, "NU")->x(), 203);
  EXPECT_FALSE(buttonOf(dialog, "OK")->isVisible());
  EXPECT_FALSE(buttonOf(dialog, "RENUNT")->isVisible());
  test::screenshot(dialog, "message_warning_da_nu");
  dialog.hide();

  const std::tuple<MessageKind, int, const char*> kinds[] = {
      {MessageKind::Error, button::Ok, "message_error_ok"},
      {MessageKind::Information, button::Ok, "message_information_ok"},
      {MessageKind::Confirmation, button::Da | button::Nu | button::Renunt,
       "message_confirmation_da_nu_renunt"}};
  // The same dialog is prepared again for each kind, so prepare() has to replace the text, icon
  // and buttons of the message before.
  for (auto [kind, buttons, name] : kinds) {
    dialog.prepare(
        "Conectare server",
        "Baza de date \\\\server\\Data\r\nNU este accesibila sau este incompleta!\r\nVerificati conexiunea "
        "si baza si reporniti programul!",
        int(kind), buttons);
    dialog.show();
    test::screenshot(dialog, name);
    dialog.hide();
  }
}

// The counters raised at start-up, one line each: the dialog grows with the lines up to the screen
// and scrolls beyond, its buttons always below the text.
TEST(MessageDialog, GrowsWithItsTextUpToTheScreenAndScrollsBeyond) {
  TErori dialog;
  auto lines = [](int n) {
    QStringList text;
    for (int i = 1; i <= n; ++i)
      text << QStringLiteral(
                  "Contorul IDGOS din Ardeva.ini era in urma tabelei Gospodar si a fost ridicat la %1.")
                  .arg(i);
    return text.join("\r\n");
  };
  // The available height leaves out the space taken by a taskbar.
  const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
  // One line fits the smallest dialog, eight make it grow, and 400 are more than the screen can
  // hold.
  for (int n : {1, 8, 400}) {
    SCOPED_TRACE(n);
    dialog.prepare("Pornire program", lines(n), int(MessageKind::Warning), button::Ok);
    dialog.show();
    auto* area = dialog.findChild<QScrollArea*>("TextArea");
    auto* text = dialog.findChild<QLabel*>("TextLabel");
    QPushButton* ok = buttonOf(dialog, "OK");
    EXPECT_EQ(dialog.width(), 345);
    // The frame is measured, not just the inside, so that the title bar also fits on the screen.
    EXPECT_LE(dialog.frameGeometry().height(), screenHeight);
    // QRect::bottom() is the last row of pixels inside the rectangle, so the button may touch the
    // text area but not overlap it.
    EXPECT_GE(ok->y(), area->geometry().bottom());
    EXPECT_LE(ok->geometry().bottom(), dialog.height());
    bool whole = n < 400;
    if (whole) {
      EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
      EXPECT_GE(area->viewport()->height(), text->heightForWidth(area->viewport()->width()));
    } else {
      EXPECT_EQ(dialog.frameGeometry().height(), screenHeight);
      // The scroll range must be exactly the wrapped text's height less the visible part; a
      // smaller one would leave the last lines out of reach.
      EXPECT_EQ(area->verticalScrollBar()->maximum(),
                text->heightForWidth(area->viewport()->width()) - area->viewport()->height());
    }
    if (n == 1) {
      EXPECT_EQ(dialog.height(), 177);
    }
    if (n == 8) {
      EXPECT_GT(dialog.height(), 177);
      test::screenshot(dialog, "message_eight_lines");
    }
    dialog.hide();
  }
}

TEST(MessageDialog, ReturnsTheButtonPressedAndRenuntForEscape) {
  TErori dialog;
  struct Case {
    const char* press;  // a button, or nothing for ESC
    int buttons;
    int result;
  };
  const Case cases[] = {{"DA", button::Da | button::Nu, answer::Da},
                        {"NU", button::Da | button::Nu, answer::Nu},
                        {"OK", button::Ok, answer::Ok},
                        {"RENUNT", button::Da | button::Nu | button::Renunt, answer::Renunt},
                        {nullptr, button::Da | button::Nu, answer::Renunt}};
  // showMessage() blocks until the dialog is answered, so the key or click is queued first and
  // runs inside the dialog's own loop.
  for (const Case& c : cases) {
    QTimer::singleShot(0, [&] {
      if (c.press)
        buttonOf(dialog, c.press)->click();
      else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.showMessage("t", "x", int(MessageKind::Confirmation), c.buttons), c.result)
        << (c.press ? c.press : "ESC");
  }
  // With no buttons there is nothing to press, and nothing is queued here to close the dialog: the
  // call must return by itself or the test would hang.
  EXPECT_EQ(dialog.showMessage("t", "x", int(MessageKind::Error), 0), answer::Renunt);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(MessageDialog, EnterPressesTheFocusedButton) {
  TErori dialog;
  struct Case {
    const char* focused;  // nothing: as the dialog opens, on its first button
    Qt::Key key;
    int result;
  };
  const Case cases[] = {{nullptr, Qt::Key_Return, answer::Da},
                        {"NU", Qt::Key_Return, answer::Nu},
                        {"NU", Qt::Key_Enter, answer::Nu},
                        {"DA", Qt::Key_Enter, answer::Da}};
  for (const Case& c : cases) {
    QTimer::singleShot(0, [&] {
      if (c.focused) buttonOf(dialog, c.focused)->setFocus();
      // The focus widget is looked up only now, with the dialog open, so the first case tests the
      // focus the dialog gives by itself.
      QTest::keyClick(dialog.focusWidget(), c.key);
      // Closing the dialog here ends the wait inside showMessage(), so an ignored key shows up as
      // a wrong result instead of a hang.
      if (dialog.isVisible()) dialog.done(-1);  // the key did nothing
    });
    EXPECT_EQ(dialog.showMessage("t", "x", int(MessageKind::Confirmation), button::Da | button::Nu), c.result)
        << (c.focused ? c.focused : "first");
  }
}

TEST(MessageDialog, TheFocusedButtonIsMarked) {
  TErori dialog;
  dialog.prepare("t", "x", int(MessageKind::Confirmation), button::Da | button::Nu);
  dialog.show();
  dialog.activateWindow();
  // Keyboard focus takes effect only in an active window, so without this wait both pictures could
  // come out alike.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // Taken while the focus is still on the first button, so the two pictures of NU differ only by
  // its focus mark.
  QImage unfocused = buttonOf(dialog, "NU")->grab().toImage();
  buttonOf(dialog, "NU")->setFocus();
  EXPECT_NE(buttonOf(dialog, "NU")->grab().toImage(), unfocused);
  test::screenshot(dialog, "message_confirmation_nu_focused");
}

TEST(ProgressWindow, DisablesItsOwnerWhileShown) {
  QWidget owner;
  owner.show();
  TContor window;
  // The progress object works on the window and the owner it is given, so both are declared before
  // it and outlive it.
  WindowProgress progress(window, &owner);
  progress.setDescription("Impunere gospodarii...");
  progress.setMaximum(40);
  progress.show();
  progress.setPosition(10);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(owner.isEnabled());
  // Position 10 of a maximum of 40 is 25%.
  EXPECT_EQ(window.bar()->text(), "25%");
  test::screenshot(window, "progress_window");
  progress.hide();
  EXPECT_FALSE(window.isVisible());
  // Hiding must enable the owner again, or the user could not get back to it.
  EXPECT_TRUE(owner.isEnabled());
}

// The balloon stands beside the field it names, level with it, and covers neither that field nor
// the one under it; where the screen ends at the right of the field it goes to the left.
TEST(ProblemHint, ShowsABalloonBesideTheFieldWithoutWaiting) {
  for (bool atTheRightEdge : {false, true}) {
    SCOPED_TRACE(atTheRightEdge ? "at the right edge of the screen" : "with room at the right");
    QWidget form;
    auto* layout = new QFormLayout(&form);
    auto* named = new QLineEdit;
    auto* next = new QLineEdit;
    layout->addRow("Denumire", named);
    layout->addRow("Cont", next);
    // Shown before it is moved, because the frame's width is known only once the window is on the
    // screen.
    form.show();
    const QRect screen = form.screen()->availableGeometry();
    form.move(atTheRightEdge ? screen.right() - form.frameGeometry().width() : screen.left() + 20,
              screen.top() + 50);

    // The call must return at once with the balloon already up: no event loop runs between it and
    // the check below.
    problemHint(named, "Lipseste denumirea creantei!");
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("Problema !"));
    EXPECT_TRUE(QToolTip::text().contains("Lipseste denumirea creantei!"));
    QWidget* balloon = nullptr;
    // QToolTip gives no access to its widget, so the balloon is found as the visible top-level
    // window of the tooltip type.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::ToolTip && w->isVisible()) balloon = w;
    ASSERT_TRUE(balloon);
    // A child's own geometry is relative to its parent, so it is mapped to the screen before being
    // compared with the balloon.
    auto onScreen = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QRect hint = balloon->frameGeometry();
    EXPECT_FALSE(hint.intersects(onScreen(named)));
    EXPECT_FALSE(hint.intersects(onScreen(next)));
    EXPECT_EQ(hint.top(), onScreen(named).top());
    // Checked in both directions: right of the field when there is room, not right of it at the
    // edge. As the two do not intersect and their tops are level, the second means left.
    EXPECT_EQ(hint.left() > onScreen(named).right(), !atTheRightEdge);
    EXPECT_TRUE(screen.contains(hint));
    test::screenshotWithPopups(form,
                               atTheRightEdge ? "problem_hint_left_of_field" : "problem_hint_beside_field");
    QTest::keyClick(named, Qt::Key_A);  // the next key answers it: the balloon fades out
    // The balloon goes away on a timer, so the event loop has to run meanwhile. The deadline of
    // three seconds keeps a balloon that stays from hanging the test.
    for (QDeadlineTimer fading(3000); QToolTip::isVisible() && !fading.hasExpired();) QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
  }
}

// Clerks type a comma before the decimals; the edit keeps a point, which every reader of its text
// takes for a number. Where no decimals fit, the separator is refused with a hint.
TEST(NumericEdit, TakesACommaAsTheDecimalSeparator) {
  struct Case {
    int whole, decimals;  // -1: a number with four decimals and a sign, as the rates take
    const char* typed;
    const char* kept;
    bool hinted;
  };
  // Each key is accepted or refused on its own. In "12345,678" with 4 whole digits and 2 decimals,
  // the 5 and the 8 are refused, leaving 1234.67. In "3,14159" the last digit is dropped, not
  // rounded. In "2,5" without decimals the comma is refused with a hint but the 5 still goes in,
  // giving 25, while the refused minus of "-10" brings no hint.
  const Case cases[] = {{-1, 4, "0,20", "0.20", false},
                        {-1, 4, "1.5", "1.5", false},
                        {-1, 4, "-12,5", "-12.5", false},
                        {-1, 4, "3,14159", "3.1415", false},
                        {-1, 4, "1,2,3", "1.23", false},
                        {-1, 4, "7a,b5", "7.5", false},
                        {4, 2, "12345,678", "1234.67", false},
                        {6, 0, "2,5", "25", true},
                        {6, 0, "-10", "10", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit edit;
    if (c.whole < 0)
      acceptNumbersOnly(&edit);
    else
      acceptDigits(&edit, c.whole, c.decimals);
    edit.show();
    // There is one tooltip for the whole application, so a hint left from the case before could be
    // taken for this one's.
    QToolTip::hideText();
    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.text(), c.kept);
    EXPECT_EQ(QToolTip::isVisible() && QToolTip::text().contains("numar intreg, fara zecimale"), c.hinted);
  }
  QToolTip::hideText();
}

// The standard dialogs speak Romanian, and a file dialog opens in the folder it is given.
TEST(FileDialog, OpensInItsFolderInRomanian) {
  RomanianStandardTexts romanian;
  // Installed before the button box is built, since the standard buttons get their texts when they
  // are created.
  QCoreApplication::installTranslator(&romanian);
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Renunt");

  QTemporaryDir dir;
  QFile(QDir(dir.path()).filePath("veche.a09")).open(QIODevice::WriteOnly);
  // openFile() blocks in the dialog's own loop, so the checks are queued first. The last step
  // rejects the dialog, which makes openFile() return an empty string.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(QDir(dialog->directory()), QDir(dir.path()));
    // These are the parts and object names of Qt's own file dialog; a dialog drawn by the system
    // would have no such children to find.
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Deschide");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Renunt");
    EXPECT_EQ(dialog->findChild<QLabel*>("lookInLabel")->text(), "Cauta in:");
    EXPECT_EQ(dialog->findChild<QLabel*>("fileTypeLabel")->text(), "Fisiere de tipul:");
    QTest::qWait(300);  // the folder's files are listed in the background
    test::screenshot(*dialog, "file_dialog");
    dialog->reject();
  });
  FileChooser chooser;
  EXPECT_EQ(chooser.openFile(nullptr, "Indicati salvarea precedenta Ardeva 2009", dir.path(),
                             "Arhiva Ardeva 2009 (*.a09)"),
            "");
  // The translator is a local object and the application is shared, so it is taken out before
  // later tests build their windows.
  QCoreApplication::removeTranslator(&romanian);
}

// What Qt words from the system's language, which the process's C locale makes English: the file
// list's sizes, types and dates, the folder dialog's file type, a calendar's months.
TEST(FileDialog, ListsFilesFoldersAndDatesInRomanian) {
  RomanianStandardTexts romanian;
  QCoreApplication::installTranslator(&romanian);
  // With the C locale as the default, Qt would word the months and sizes in English, so the
  // Romanian ones below can come only from the program's own code.
  QLocale::setDefault(QLocale::c());  // as the start sets it, for the numbers
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("Arhive");
  QFile archive(QDir(dir.path()).filePath("veche.a09"));
  ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
  // 1500 bytes are about 1.46 KB and are listed as "2 KB", so sizes are rounded up, not to the
  // nearest.
  archive.write(QByteArray(1500, 'x'));
  // Flushed before the time is set: bytes still in the buffer would be written on closing and
  // would move the modification time to now.
  archive.flush();
  archive.setFileTime(QDateTime(QDate(2009, 1, 2), QTime(14, 30)), QFileDevice::FileModificationTime);
  archive.close();

  // Waits until the named entry appears in the dialog's list, then returns the texts of its
  // columns: name, size, type and date. If it never appears, the index stays invalid and the list
  // comes back empty, so the caller's comparison fails without a crash.
  auto listed = [](QFileDialog& dialog, const QString& name) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    QStringList columns;
    QModelIndex at;
    // The folder's files are listed in the background.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      // The search starts at the first row under the view's root, the folder on display. It is
      // built anew at every try, as there is no such row until the listing arrives.
      QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                   Qt::DisplayRole, name, 1, Qt::MatchExactly);
      if (found.isEmpty()) return false;
      at = found[0];
      return true;
    }));
    for (int c = 0; at.isValid() && c < view->model()->columnCount(at.parent()); ++c)
      columns << at.siblingAtColumn(c).data().toString();
    return columns;
  };
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(listed(*dialog, "veche.a09"),
              QStringList({"veche.a09", "2 KB", "Fisier A09", "02.01.2009 14:30"}));
    // Column 2 is the type. value() gives an empty string when the row was not found, where an
    // index would go out of range.
    EXPECT_EQ(listed(*dialog, "Arhive").value(2), "Dosar");
    dialog->reject();
  });
  FileChooser(dir.path())
      .openFile(nullptr, "Indicati salvarea precedenta Ardeva 2009", dir.path(),
                "Arhiva Ardeva 2009 (*.a09)");
  // Queued only after the first dialog has closed; queued together with the other, it would run
  // inside that one's loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QComboBox*>("fileTypeCombo")->currentText(), "Dosare");
    dialog->reject();
  });
  FileChooser(dir.path()).folder(nullptr, "Indicati baza de date din retea");

  DateEdit date;
  date.setDate(QDate(2009, 1, 15));
  // Qt's calendar names its month button this way internally, and its text is the month of the
  // date set above.
  EXPECT_EQ(date.calendarWidget()->findChild<QToolButton*>("qt_calendar_monthbutton")->text(), "ianuarie");
  QCoreApplication::removeTranslator(&romanian);
}

TEST(StartupWindow, ShowsTheVersionAndWhatIsBeingLoaded) {
  TForm1 window;
  bool started = false;
  QObject::connect(&window, &TForm1::startRequested, [&] { started = true; });
  window.show();
  EXPECT_EQ(window.size(), QSize(427, 201));
  EXPECT_EQ(window.findChild<QLabel*>("StatusLabel")->text(), "Incarcare date");
  window.advance(30);
  auto* bar = window.findChild<QProgressBar*>("ProgressBar");
  EXPECT_EQ(bar->value(), 30);
  // 1 row of 4 puts the bar at 25, below the 30 it had reached. When all the rows are done it goes
  // back to 30, not to 100, because the start's own progress goes on from there.
  window.rows(1, 4);  // an upgrade's rows, then the start's own steps again
  EXPECT_EQ(bar->value(), 25);
  window.rows(4, 4);
  EXPECT_EQ(bar->value(), 30);
  test::screenshot(window, "startup_window");
  // The signal must not come while the window is being shown or its bar moved; it needs the event
  // loop, which the next line runs for up to three seconds.
  EXPECT_FALSE(started);
  EXPECT_TRUE(QTest::qWaitFor([&] { return started; }, 3000));  // a second after it appeared
}

TEST(MainWindow, ClosesOnlyWhenTheUserConfirms) {
  test::ScriptedMessages messages;
  TForm3 window(messages);
  window.showAtTop();
  EXPECT_EQ(window.windowTitle(), edition::kVersionText);
  EXPECT_EQ(window.findChild<QLabel*>("DateLabel")->text(), test::kToday.toString("dd.MM.yyyy"));
  EXPECT_EQ(window.findChild<QLabel*>("StatusLabel")->text(), "ESC - Iesire din program");
  test::screenshot(window, "main_window");

  // The answer is prepared before the key is pressed, because the question is asked and answered
  // while the key is handled.
  messages.answer(answer::Nu);
  QTest::keyClick(&window, Qt::Key_Escape);
  // Stops the test here if no question was asked, since the next lines read the first one.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Inchidere program");
  EXPECT_EQ(messages.shown[0].text, "Vreti sa inchideti programul?");
  EXPECT_TRUE(window.isVisible());
  messages.answer(answer::Da);
  // F12 closes the window as well, though the status line names only ESC.
  QTest::keyClick(&window, Qt::Key_F12);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace ardeva
