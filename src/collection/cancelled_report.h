#pragma once

#include "collection/document_history.h"

#include <QString>
#include <vector>

namespace ardeva {
class SettingValues;
}

// What the list of cancelled documents prints ("CENTRALIZATOR CHITANTE ANULATE"): the town hall
// and the documents in the order the window shows them, each with why, by whom and when it was
// cancelled.
namespace ardeva::collection {

struct CancelledReport {
  QString townHall;
  std::vector<CancelledEntry> documents;
};

CancelledReport cancelledReport(std::vector<CancelledEntry> documents, const SettingValues& values);

// The captions of why, by whom and when, the same in the window and on paper.
inline const QString kReasonCaption = QStringLiteral("Motivul");
inline const QString kCancelledByCaption = QStringLiteral("Anulat de");
inline const QString kCancelledAtCaption = QStringLiteral("Anulat la");

// When the document was cancelled, to the minute; empty for one cancelled by an older version.
QString cancelledAtText(const CancelledEntry& document);

}  // namespace ardeva::collection
