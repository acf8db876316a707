/*
 * Turns one household and the town hall's settings into placeholder values and has RtfFiller write
 * them into a single copy of the template's body. The fields must be added before appendBody(),
 * which fills the copy from them, and save() comes last.
 */
#include "documents/single_documents.h"

#include "core/setting_values.h"
#include "documents/rtf_filler.h"
#include "register/households.h"

namespace ardeva::documents {

QString formOfAddress(const QString& code) {
  // The isEmpty() test comes first because code[0] needs a character: "27" gives "doamna", while
  // "15" and an empty code give "domnul".
  const bool woman = !code.isEmpty() && code[0] != u'1' && code[0] != u'5';
  return woman ? QStringLiteral("doamna") : QStringLiteral("domnul");
}

void writeSingle(const SettingValues& townHall, const households::Household& household,
                 const QString& templatePath, const QString& output) {
  RtfFiller filler(templatePath);
  filler.addField("[JUDET]", townHall.text(QStringLiteral("JudetulLab")));
  filler.addField("[PRIMARIA]", townHall.text(QStringLiteral("PrimariaLab")));
  filler.addField("[PRIMAR]", townHall.text(QStringLiteral("PrimarLab")));
  filler.addField("[CUI]", townHall.text(QStringLiteral("CUILab")));
  filler.addField("[ROL]", household.roll);
  filler.addField("[DL]", formOfAddress(household.code));
  filler.addField("[NUMEP]", household.name);
  filler.addField("[ADRESA]", household.address);
  filler.addField("[CNP]", household.code);
  filler.appendBody();
  filler.save(output);
}

}  // namespace ardeva::documents
