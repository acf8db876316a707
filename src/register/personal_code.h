#pragma once

#include <QDate>
#include <QString>

// The personal numeric code (CNP) of a person: 13 digits, the first giving sex and century, then the
// birth date, a county, a number and a check digit.
namespace ardeva::personal_code {

// Whether the text is a valid CNP; an empty text is valid exactly when `acceptEmpty`.
bool isValid(const QString& text, bool acceptEmpty = false);
// The birth date it gives (first digit 5-8 born from 2000, else from 1900); an invalid date when none.
QDate birthDate(const QString& text);
// "bărbătesc" for a first digit 1, 5 or 7, "femeiesc" for another, empty for an empty text.
QString sex(const QString& text);

}  // namespace ardeva::personal_code
