/*
 * Lets one program run per directory by means of a local socket named after a hash of the
 * directory's path. claim() first tries to reach a server of that name and, finding none, becomes
 * the server itself; later connections then raise activationRequested.
 */
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace ardeva {

SingleInstance::SingleInstance(const QString& programDirectory, QObject* parent) : QObject(parent) {
  // Made absolute and cleaned first, so "data/.." and "." give the same name.
  QByteArray directory = QDir::cleanPath(QDir(programDirectory).absolutePath()).toUtf8();
  name_ = QStringLiteral("ardeva-2009-") +
          QString::fromLatin1(QCryptographicHash::hash(directory, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::claim() {
  QLocalSocket first;
  first.connectToServer(name_);
  if (first.waitForConnected(500)) {
    first.write("activate\n");
    first.waitForBytesWritten(1000);
    first.disconnectFromServer();
    return false;
  }
  server_ = new QLocalServer(this);
  // On Linux an abstract name leaves no stale socket file behind after a crash.
  server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  // Failing to listen also counts as not being first.
  if (!server_->listen(name_)) return false;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // The connection alone is the request; the bytes sent are not read.
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      emit activationRequested();
    }
  });
  return true;
}

}  // namespace ardeva
