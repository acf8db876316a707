#pragma once

#include "core/ui/dialog_parts.h"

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

// Pictures of a window as it opens, and as it fills a screen of 1024x768 and one of 1366x768 once
// maximized, to be looked at: `name`, `name`_1024, `name`_1366.
inline void screenshotOnScreens(QWidget& window, const QString& name) {
  const QSize opened = window.size();
  screenshot(window, name);
  for (QSize screen : {kSmallestScreen, QSize(1366, 768)}) {
    window.resize(screen - kFrameAndTaskBar);
    screenshot(window, name + u'_' + QString::number(screen.width()));
  }
  window.resize(opened);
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
