#include "documents/models.h"

#include "core/settings_file.h"
#include "platform/file.h"

#include <QDir>
#include <QFile>

namespace ardeva::documents {

namespace {

// A template the data directory lacks: the message names it, why the program's own could not be
// put in its place, and how to get that one back.
MissingTemplate missing(Model model, const QString& path, const QString& dataDirectory, const QString& why) {
  QString address;
  try {
    address = SettingsFile(dataDirectory).read(kUpdateSection, kUpdateAddressKey).trimmed();
  } catch (const Error&) {
    // The message is about the template; a settings file that cannot be read only loses the address.
  }
  const QString native = QDir::toNativeSeparators(path);
  const bool forLocality = factsOf(model).forLocality;
  QString text = forLocality ? QStringLiteral("Va lipseste fisierul %1 !").arg(native)
                             : QStringLiteral("Modelul %1 nu exista!").arg(native);
  text += QStringLiteral("\r\nModelul programului nu a putut fi pus in locul lui: %1.").arg(why);
  text += QStringLiteral(
      "\r\nDupa ce directorul de date poate fi scris, programul il pune la urmatoarea "
      "listare; ");
  text += address.isEmpty() ? QStringLiteral("altfel actualizati programul!")
                            : QStringLiteral("altfel actualizati programul de la %1 !").arg(address);
  return MissingTemplate(forLocality ? QStringLiteral("Listare") : QStringLiteral("Fisier lipsa"), text);
}

}  // namespace

const ModelFacts& factsOf(Model model) {
  static const ModelFacts facts[] = {
      {QStringLiteral("Instiintare.rtf"), QStringLiteral("Instiintare"),
       QStringLiteral("Instiintari de plata"), true},
      {QStringLiteral("Somatie.rtf"), QStringLiteral("Somatie"), QStringLiteral("Somatie de plata"), true},
      {QStringLiteral("Executoriu.rtf"), QStringLiteral("Executoriu"), QStringLiteral("Titlu executoriu"),
       true},
      {QStringLiteral("CFisc.rtf"), QStringLiteral("Cert"), QStringLiteral("Certificat Fiscal"), false},
      {QStringLiteral("AIP.rtf"), QStringLiteral("Cert"), QStringLiteral("Adresa infiintare poprire"), false},
      {QStringLiteral("Aferent.rtf"), QStringLiteral("Cert"),
       QStringLiteral("Aferent adresa infiintare poprire"), false},
  };
  return facts[int(model)];
}

QByteArray shippedTemplate(Model model) {
  QFile file(QStringLiteral(":/documents/templates/") + factsOf(model).templateName);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Programul nu are modelul %1.").arg(file.fileName()));
  return file.readAll();
}

QString templateIn(const QString& dataDirectory, Model model) {
  const QString path = platform::findIgnoringCase(dataDirectory, factsOf(model).templateName);
  switch (platform::pathKind(path)) {
    case platform::PathKind::File:
    case platform::PathKind::Link:  // the town hall's own arrangement, read as it is
      return path;
    case platform::PathKind::None:
      break;
    case platform::PathKind::Directory:
    case platform::PathKind::Other:
      throw missing(model, path, dataDirectory, QStringLiteral("in locul lui este altceva decat un fisier"));
  }
  // Two workstations that both find it missing write the same bytes; either copy may stay.
  const QByteArray shipped = shippedTemplate(model);
  QString error;
  if (!platform::writeFileReplacing(path, {shipped.toStdString()}, &error))
    throw missing(model, path, dataDirectory, error);
  return path;
}

}  // namespace ardeva::documents
