#pragma once

#include <QString>

namespace ardeva::platform {

// The program's registry key of one edition: the local-machine hive on Windows, the user's settings
// elsewhere. Value names are compared without regard to case. Tests move it with QSettings::setPath.
class Registry {
 public:
  explicit Registry(const QString& key);

  QString read(const QString& name) const;
  // Writing an empty text clears the value. Throws ardeva::Error when the key cannot be written.
  void write(const QString& name, const QString& value);

 private:
  QString key_;
};

}  // namespace ardeva::platform
