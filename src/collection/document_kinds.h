#pragma once

#include <QString>

// The documents the cash desk stores, by the letter their rows hold in TIP, and what each is called
// where it is shown.
namespace ardeva::collection {

struct DocumentKind {
  char letter;                // TIP
  const char* justification;  // DOCJUS of the lines it pays: "CHITANTA", "NC", "OP"
  const char* grouped;        // the document of a line in the confirmation
  const char* inHistory;      // the history of a taxpayer's documents
  const char* inCancelled;    // the list of cancelled documents
};

// A payment by bank transfer is a receipt paid otherwise: it pays its lines as a receipt does.
inline constexpr DocumentKind kDocumentKinds[] = {
    {'C', "CHITANTA", "CHITANTA", "CHIT.", "Chit."},
    {'N', "NC", "N.C.", "N.C.", "N.C."},
    {'O', "OP", "O.P.", "O.P.", "O.P."},
    {'V', "CHITANTA", "CHITANTA", "VIRAM.", "V"},
};

// The kind with that letter; a receipt for a blank one (the rows of old versions), nothing for a
// letter no document has.
const DocumentKind* documentKind(const QString& letter);
const DocumentKind& documentKind(char letter);  // one of the letters above

}  // namespace ardeva::collection
