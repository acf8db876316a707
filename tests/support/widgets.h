#pragma once

#include "core/ui/dialog_parts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace ardeva::test {

// The named control of a window; a test failure when there is none.
template <typename T>
T* child(QWidget& in, const char* name) {
  T* c = in.findChild<T*>(QString::fromLatin1(name));
  EXPECT_TRUE(c) << name;
  return c;
}

// Runs `inside` on the modal dialog that the next action opens.
template <typename Dialog>
void whenModal(std::function<void(Dialog&)> inside) {
  QTimer::singleShot(0, [inside] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    inside(*d);
  });
}

// Types the text key by key as a keyboard sends it, letters beyond Latin-1 (ș, ț) too, which
// QTest::keyClicks cannot send.
inline void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    const int key = c.toUpper().unicode();  // Qt's key codes are the upper-case letters
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// A window opens, and can be made, no larger than the smallest screen leaves room for.
inline void expectFitsSmallestScreen(QWidget& window) {
  const QSize room = kSmallestScreen - kFrameAndTaskBar;
  for (QSize size : {window.size(), window.minimumSizeHint()}) {
    EXPECT_LE(size.width(), room.width()) << window.objectName().toStdString();
    EXPECT_LE(size.height(), room.height()) << window.objectName().toStdString();
  }
}

}  // namespace ardeva::test
