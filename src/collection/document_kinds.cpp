/*
 * Looks kinds up in the constant table, so the returned pointers and references stay valid for the
 * whole run.
 */
#include "collection/document_kinds.h"

#include <stdexcept>

namespace ardeva::collection {

const DocumentKind* documentKind(const QString& letter) {
  // The receipt must stay the table's first entry.
  if (letter.isEmpty()) return &kDocumentKinds[0];
  for (const DocumentKind& k : kDocumentKinds)
    if (letter.size() == 1 && letter.front() == QLatin1Char(k.letter)) return &k;
  return nullptr;
}

const DocumentKind& documentKind(char letter) {
  for (const DocumentKind& k : kDocumentKinds)
    if (k.letter == letter) return k;
  throw std::logic_error("no document kind with that letter");
}

}  // namespace ardeva::collection
