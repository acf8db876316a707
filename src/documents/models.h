#pragma once

#include "base/error.h"

#include <QString>

// The six documents whose wording the town hall keeps itself, each an RTF template of the data
// directory that the town hall edits in its word processor. The program carries a template of its
// own for each, and puts it in the data directory when the directory has none.
namespace ardeva::documents {

enum class Model { Notice, Summons, EnforcementTitle, Certificate, Garnishment, GarnishmentAnnex };
inline constexpr Model kModels[] = {Model::Notice,      Model::Summons,     Model::EnforcementTitle,
                                    Model::Certificate, Model::Garnishment, Model::GarnishmentAnnex};

struct ModelFacts {
  QString templateName;  // in the data directory
  QString outputPrefix;  // a document written is named prefix + N + ".rtf"
  QString title;         // of the dialog that chooses for whom
  bool forLocality;      // made for every household of a locality that owes, else for one household
};
const ModelFacts& factsOf(Model model);

// Where the settings file keeps the address of the program's updates, empty unless set; the message
// of a missing template names it.
inline const QString kUpdateSection = QStringLiteral("VARIABILE");
inline const QString kUpdateAddressKey = QStringLiteral("ADRESAACTUALIZARE");

// A template the data directory lacks and that the program could not put there.
class MissingTemplate : public Error {
 public:
  MissingTemplate(const QString& title, const QString& message) : Error(message), title_(title) {}
  const QString& title() const { return title_; }

 private:
  QString title_;
};

// The program's own template of the model, as it ships.
QByteArray shippedTemplate(Model model);

// The path of the data directory's template of the model. When the directory has none, the
// program's own is written there first; one that is there is never touched, whatever it holds.
// Throws MissingTemplate, saying why and how to get the program's template back, when there is
// none and it cannot be written.
QString templateIn(const QString& dataDirectory, Model model);

}  // namespace ardeva::documents
