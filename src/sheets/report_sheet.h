#pragma once

#include "sheets/sheet_writer.h"

#include <QString>
#include <array>

namespace ardeva {
class Messages;
}

// What every register and list delivered as a spreadsheet shares: its folder, its numbered file
// names, how its sheet starts and how it is handed to the user.
namespace ardeva::sheets {

// The fonts a report adds, in this order, as fonts 0, 1 and 2.
using FontSet = std::array<Font, 3>;
inline const FontSet kArial9Fonts{Font{QStringLiteral("Arial"), 9}, Font{QStringLiteral("Arial"), 9, true},
                                  Font{QStringLiteral("Arial"), 12, true}};
inline const FontSet kArial8Fonts{Font{QStringLiteral("Arial"), 8}, Font{QStringLiteral("Arial"), 10},
                                  Font{QStringLiteral("Arial"), 10, true}};

// The folder the reports are written in: "Liste" in the user's documents, made when missing.
// Tests name another one.
QString folder();
void setFolder(const QString& path);  // empty: the user's

// The file for a report named `base` ("ROL", "MatT", ...): base + n + ".xlsx" in folder(), n the
// first number from 0 to 100 whose file is not there or can be deleted (it is deleted) and is not
// open in a spreadsheet program; earlier files stay until a later report reuses their name. Throws
// ardeva::Error when none of the 101 is free.
QString reportPath(const QString& base);

// Starts a report's sheet: its fonts, the margins (left 0.6, right 0.4, top 0.3, bottom 0.4
// inches) and an empty page header and footer. The report then sets its column widths.
void startReport(SheetWriter& sheet, const FontSet& fonts);

// Saves the sheet and opens it in the spreadsheet program; when that cannot be started, the user is
// told, under `title`, where the file is.
void deliverReport(SheetWriter& sheet, Messages& messages, const QString& title);

}  // namespace ardeva::sheets
