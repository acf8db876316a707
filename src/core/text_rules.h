#pragma once

#include <QString>
#include <QStringList>

// Small rules on text that many windows share.
namespace ardeva {

// Trims both ends and reduces every run of spaces inside to one.
QString squeezeSpaces(const QString& text);
// Joins conditions written as "(a)(b)" into "(a) AND (b)"; an empty text stays empty.
QString joinFilters(const QString& text);
// The Romanian fiscal identification code (CIF): 3 to 10 digits, the last one the check digit.
bool isValidFiscalCode(const QString& text);
// A Romanian bank account (IBAN, ISO 13616): "RO", two check digits, 20 letters or digits;
// blanks and punctuation are ignored, letter case too.
bool isValidBankAccount(const QString& text);
// A text as a typed search compares it: letter case and diacritics ignored (ş with a cedilla and ș
// with a comma alike), every run of blanks one blank, none at the start.
QString searchKey(const QString& text);
// The item a typed text picks: the one equal to it by searchKey, else the first that begins with
// it; -1 when none does or the text is blank.
int findTyped(const QStringList& items, const QString& typed);
// The text with each hyphen between two letters made one that a wrapped line does not break at
// (U+2011, drawn as a hyphen): "ROL-uri" stays whole in a message.
QString keepHyphenatedWordsWhole(const QString& text);
// The town hall as a page's heading names it: `word` ("Primaria", or "PRIMARIA" on the sheets) and
// its name, unless the name already begins with the word (with or without its diacritic, in any
// letter case).
QString townHallHeading(const QString& name, const QString& word = QStringLiteral("Primaria"));

}  // namespace ardeva
