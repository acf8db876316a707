#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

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

}  // namespace ardeva::test
