#pragma once

#include <QString>

// The names of the files the program writes beside a file that they are to replace once whole.
namespace ardeva::platform {

// A new name beside `path`: the path followed by ".tmp" and eight random hexadecimal digits.
QString temporaryNameBeside(const QString& path);

// The name of the file that `name` (without its folder) is such a temporary file of, or nothing
// when it is no such name.
QString fileReplacedBy(const QString& name);

}  // namespace ardeva::platform
