#pragma once

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ardeva::test {

// Saves a picture of a window into build/screenshots, to be looked at.
inline void screenshot(QWidget& window, const QString& name) {
  QDir().mkpath(SCREENSHOT_DIR);
  window.grab().save(QDir(SCREENSHOT_DIR).filePath(name + ".png"));
}

// The same with the balloons and pop-ups shown over the window (a problem hint), each where it
// stands on the screen: they are windows of their own, which a picture of the window leaves out.
inline void screenshotWithPopups(QWidget& window, const QString& name) {
  QWidget& top = *window.window();
  QList<QWidget*> popups;
  QRect area = top.geometry();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &top && w->isVisible() && (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)) {
      popups << w;
      area |= w->geometry();
    }
  QPixmap picture(area.size());
  picture.fill(Qt::darkGray);
  QPainter painter(&picture);
  painter.drawPixmap(top.geometry().topLeft() - area.topLeft(), top.grab());
  for (QWidget* w : popups) painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
  painter.end();
  QDir().mkpath(SCREENSHOT_DIR);
  picture.save(QDir(SCREENSHOT_DIR).filePath(name + ".png"));
}

}  // namespace ardeva::test
