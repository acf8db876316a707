#pragma once

#include <QString>
#include <functional>

namespace ardeva::platform {

// Deletes a file, or a directory with all it holds, without asking; true when nothing is left.
bool deletePath(const QString& path);

// Hands a document to the application the desktop associates with its kind (a spreadsheet to the
// spreadsheet program), started in the document's folder; false when none could be started.
bool openDocument(const QString& path);

// A test takes the documents the program opens instead of the desktop: while a catcher is set,
// openDocument gives it the path and returns its answer. Only tests set it; nothing restores it.
using DocumentCatcher = std::function<bool(const QString& path)>;
void setDocumentCatcher(DocumentCatcher catcher);

}  // namespace ardeva::platform
