// The program's last net: what a window's work lets through is shown, and the program goes on.

#include "app/application.h"
#include "base/error.h"
#include "core/ui/show_errors.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace ardeva {
namespace {

// A mouse click sent by QTest runs the connected slot before it returns, so a throw in the slot
// leaves through Qt's own event code, and only the application can still catch it.
TEST(Application, AnExceptionAWindowLetsThroughIsShownAndTheProgramGoesOn) {
  // The instance is the ardeva::Application that main builds, which is what makes this cast valid.
  auto* app = static_cast<Application*>(QCoreApplication::instance());
  test::ScriptedMessages messages;
  app->showErrorsIn(messages);
  QPushButton button("Calculeaza");
  button.show();
  const QString stored = "Valoarea \"1999998\" nu incape in coloana SUMA (DECIMAL(6,0)) a tabelei Datorii.";
  int clicks = 0;
  // The first click throws a standard exception, shown with the prefix "Eroare neprevazuta: ". The
  // second throws the program's Error, shown unchanged.
  QObject::connect(&button, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw std::out_of_range("vector::_M_range_check");
    throw Error(stored);
  });
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  bool later = false;
  // The timer can fire only if events are still handled after both throws.
  QTimer::singleShot(0, [&] { later = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Eroare");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, "Eroare neprevazuta: vector::_M_range_check");
  EXPECT_EQ(messages.shown[1].text, stored);  // the program's own error as it stands
}

TEST(Application, TheWorkOfAButtonShowsAnyStandardExceptionItself) {
  auto* app = static_cast<Application*>(QCoreApplication::instance());
  // Two recorders tell who showed the message: window for showingErrors, net for the application.
  test::ScriptedMessages net, window;
  app->showErrorsIn(net);
  QPushButton button("Calculeaza");
  button.show();
  bool stopped = false;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    // showingErrors returns false when the work threw. If it let the exception out, this
    // assignment would be skipped and stopped would stay false.
    stopped = !showingErrors(window, [] { throw std::out_of_range("vector::_M_range_check"); });
  });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_TRUE(stopped);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].text, "Eroare neprevazuta: vector::_M_range_check");
  EXPECT_TRUE(net.shown.empty());  // it never crossed the toolkit's code
}

}  // namespace
}  // namespace ardeva

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while the application is constructed, so the variable must be
  // set before that. A value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ardeva::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
