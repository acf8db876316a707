/*
 * Reads and writes text values through a QSettings opened anew in each call, so an object holds
 * only its key.
 */
#include "platform/registry.h"

#include "base/error.h"

#include <QSettings>

namespace ardeva::platform {

namespace {

// The values of all users of the workstation, where the system has such a place.
#ifdef _WIN32
constexpr QSettings::Scope kScope = QSettings::SystemScope;
#else
constexpr QSettings::Scope kScope = QSettings::UserScope;
#endif
const QString kOrganization = QStringLiteral("Ardeva");

}  // namespace

Registry::Registry(const QString& key) : key_(key) {}

QString Registry::read(const QString& name) const {
  QSettings settings(QSettings::NativeFormat, kScope, kOrganization, key_);
  // Upper-cased as in write, so both reach the same entry where keys are case-sensitive; a missing
  // value reads as empty text.
  return settings.value(name.toUpper()).toString();
}

void Registry::write(const QString& name, const QString& value) {
  QSettings settings(QSettings::NativeFormat, kScope, kOrganization, key_);
  if (value.isEmpty())
    settings.remove(name.toUpper());
  else
    settings.setValue(name.toUpper(), value);
  // Changes may stay in memory until sync, so the status is checked only after it.
  settings.sync();
  if (settings.status() != QSettings::NoError)
    throw Error(
        QStringLiteral("Valoarea %1 nu poate fi scrisa in registrul programului (%2).").arg(name, key_));
}

}  // namespace ardeva::platform
