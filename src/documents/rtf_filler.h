#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Fills an RTF template, written with any word processor, into a document of one page per
// taxpayer. The template is worked on line by line as plain text: only "\pard", "\page", "\par" and
// the braces mean anything to the filler. The header (everything before the first "\pard") is
// copied once; the body (from that "\pard" to the brace that closes the document) once per
// taxpayer, with every placeholder such as "[NumeP]" replaced by its value. The document keeps the
// template's bytes except for the values, which are written as RTF text: each letter beyond ASCII
// in Unicode, with its byte of the template's code page for the readers that know no Unicode.
namespace ardeva::documents {

// The first of prefix + N + ".rtf", N = 0 to 999, that is free or can be made free (an old
// document is deleted). Throws ardeva::Error when all of them are taken, so that nothing is
// written into a document still open in the word processor.
QString chooseOutput(const QString& prefix);

class RtfFiller {
 public:
  // Reads the template. Throws ardeva::Error naming it when it cannot be read, is empty or has no
  // "\pard" (no body to fill).
  explicit RtfFiller(const QString& templatePath);

  void clearFields();
  // Equal placeholders added one after the other form a group: the template line that holds the
  // placeholder is written once per value. A placeholder added again later, not next to its group,
  // is ignored. Placeholders match whatever the letter case of the template; one written there all
  // in capitals (longer than 3 characters) prints the value in capitals, all in small letters in
  // small letters. A tab character in a value is the RTF tab; braces, backslashes and the letters
  // beyond ASCII are escaped, so that no value changes the document's structure.
  void addField(const QString& placeholder, const QString& value);

  // Appends `copies` filled copies of the body, "\page" between them.
  void appendBody(int copies = 1);
  // The break between two taxpayers' pages.
  void appendPageBreak();
  // Closes the document and writes it at `path` in one step, never through a link in its place.
  // Throws ardeva::Error naming the file when it cannot be written.
  void save(const QString& path);

 private:
  struct Group {
    QByteArray placeholder;
    QStringList values;
  };
  // The output lines of one template line: more than one when it holds a group of several values.
  void writeFilled(const QByteArray& line);
  void writeLine(const QByteArray& line);
  QByteArray escaped(const QString& value) const;

  QList<QByteArray> body_;  // the body's lines, the first one starting with "\pard"
  QByteArray eol_;          // the template's line end, for the lines the filler writes
  QByteArray document_;
  QList<Group> groups_;
  // The template's byte of each character its code page has beyond ASCII.
  QHash<char16_t, char> bytes_;
};

}  // namespace ardeva::documents
