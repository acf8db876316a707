#pragma once

#include "support/helpers.h"

#include <QDir>
#include <QTemporaryDir>

namespace ardeva::test {

// The text of a PDF file as pdftotext lays it out, of all its pages or of one (poppler-utils).
inline QString pdfText(const QString& path, int page = 0) {
  QStringList arguments = {"-layout"};
  if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
  ProcessResult r = run("pdftotext", arguments << path << "-");
  EXPECT_EQ(r.exitCode, 0) << "pdftotext: " << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

// The pages of a PDF file drawn as PNG pictures (pdftoppm), kept in `folder` to be looked at.
inline QStringList pdfPictures(const QString& path, const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  QString prefix = QDir(folder).filePath(name);
  ProcessResult r = run("pdftoppm", {"-png", "-r", "80", path, prefix});
  EXPECT_EQ(r.exitCode, 0) << "pdftoppm: " << r.err.toStdString();
  QStringList pictures;
  for (const QString& f : QDir(folder).entryList({name + "-*.png"}, QDir::Files, QDir::Name))
    pictures << QDir(folder).filePath(f);
  return pictures;
}

}  // namespace ardeva::test
