#pragma once

#include <QString>
#include <QStringList>

// Text files of the data directory as the Windows programs of the town hall write them: Windows-1250
// (ANSI) text with CR LF line ends.
namespace ardeva {

// The lines of the file; none when it does not exist. One that is there but cannot be read is an
// error (ardeva::Error naming it), never taken for an empty file: rewritten, it would lose what it
// holds. A file edited by hand is read too: one that starts with a UTF-8 byte-order mark is UTF-8,
// and lines may end in CR LF, LF or CR.
QStringList readAnsiLines(const QString& path);
// Replaces the file in one step. Throws ardeva::Error, naming the file, when it cannot be written
// or a character has no Windows-1250 form.
void writeAnsiLines(const QString& path, const QStringList& lines);

}  // namespace ardeva
