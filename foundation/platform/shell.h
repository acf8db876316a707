#pragma once

#include <QString>

namespace ardeva::platform {

// Deletes a file, or a directory with all it holds, without asking; true when nothing is left.
bool deletePath(const QString& path);

}  // namespace ardeva::platform
