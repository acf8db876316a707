#pragma once

#include <QDir>
#include <QWidget>

namespace ardeva::test {

// Saves a picture of a window into build/screenshots, to be looked at.
inline void screenshot(QWidget& window, const QString& name) {
  QDir().mkpath(SCREENSHOT_DIR);
  window.grab().save(QDir(SCREENSHOT_DIR).filePath(name + ".png"));
}

}  // namespace ardeva::test
