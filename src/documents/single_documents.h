#pragma once

#include <QString>

namespace ardeva {
class SettingValues;
namespace households {
struct Household;
}
}  // namespace ardeva

// The documents made for one chosen taxpayer: the fiscal certificate, the garnishment address and
// its annex, which differ only in their template. They name the town hall and the taxpayer and
// carry no amounts.
namespace ardeva::documents {

// How the document addresses the taxpayer: "doamna" when the personal code starts with the digit
// of a woman (anything but 1 or 5), "domnul" otherwise and when there is no code.
QString formOfAddress(const QString& code);

// Fills the template once for the household and writes the document at `output`. Throws
// ardeva::Error when the template or the output cannot be used.
void writeSingle(const SettingValues& townHall, const households::Household& household,
                 const QString& templatePath, const QString& output);

}  // namespace ardeva::documents
