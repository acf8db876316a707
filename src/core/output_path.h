#pragma once

#include <QString>

// The files the user chooses to write (a backup archive, a PDF): never one the data of the program
// lives in, nor anything but a file of data or a new name.
namespace ardeva::output_path {

// Why nothing may be written at `path`, or nothing: it is a table (".dbf"), a file of the table
// store or of the program's settings and users (the lock file, the journal, the settings file and
// its lock, the user file), whatever the folder and the letter case; or it names a link, a folder, a
// device or another file that is not one of data.
QString fault(const QString& path);

// Throws ardeva::Error naming the file and the fault, if any.
void check(const QString& path);

}  // namespace ardeva::output_path
