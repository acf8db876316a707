#pragma once

#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>

namespace ardeva::test {

// What a spreadsheet program finds in the file, as read by openpyxl: every cell (value, font as
// name|size|bold|italic|underline|strike-out, horizontal alignment, thin sides), the column widths,
// the margins and the page header and footer.
inline QJsonObject readSheet(const QString& path) {
  static const QString script = QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def sides(b):
    return "".join(n for n, s in (("T", b.top), ("B", b.bottom), ("L", b.left), ("R", b.right)) if s is not None and s.style == "thin")
def font(f):
    return "|".join(str(x) for x in (f.name, f.sz, bool(f.b), bool(f.i), f.u or "", bool(f.strike)))
cells = {c.coordinate: {"value": c.value, "font": font(c.font), "align": c.alignment.horizontal or "", "sides": sides(c.border)}
         for row in ws.iter_rows() for c in row}
m = ws.page_margins
print(json.dumps({"cells": cells,
                  "widths": {k: d.width for k, d in ws.column_dimensions.items()},
                  "margins": [m.left, m.right, m.top, m.bottom],
                  "header": ws.oddHeader.center.text or "", "footer": ws.oddFooter.right.text or ""}))
)");
  test::ProcessResult r = test::run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
  EXPECT_EQ(r.exitCode, 0) << "python3-openpyxl failed (is it installed?): " << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

}  // namespace ardeva::test
