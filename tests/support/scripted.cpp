#include "support/scripted.h"

#include <QSettings>
#include <QStandardPaths>

namespace ardeva::test {

RegistrySandbox::RegistrySandbox() {
  for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
    QSettings::setPath(QSettings::NativeFormat, scope, dir_.path());
}

RegistrySandbox::~RegistrySandbox() {
  // Later tests get a folder that holds nothing.
  for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
    QSettings::setPath(QSettings::NativeFormat, scope, dir_.path() + QStringLiteral("-gone"));
}

}  // namespace ardeva::test
