/*
 * Builds a one-sheet workbook with libxlsxwriter in a temporary folder and copies the result to
 * its final path on save(). The setters only change the current font, alignment and borders;
 * text(), number() and blank() resolve the position through at() and the look through format(),
 * then pass the library's result to check(), which turns an error into an exception. Fonts must be
 * added before setFont() can choose them, and save() comes last because it gives up the workbook.
 */
#include "sheets/sheet_writer.h"

#include "base/error.h"
#include "core/output_path.h"
#include "platform/file.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QTemporaryDir>

namespace ardeva::sheets {

namespace {

constexpr int kMostFonts = 4;
constexpr int kLongestText = 255;
const QString kExtension = QStringLiteral(".xlsx");

uint8_t alignmentOf(Alignment alignment) {
  switch (alignment) {
    case Alignment::General:
      return LXW_ALIGN_NONE;
    case Alignment::Left:
      return LXW_ALIGN_LEFT;
    case Alignment::Right:
      return LXW_ALIGN_RIGHT;
    case Alignment::Center:
      return LXW_ALIGN_CENTER;
    case Alignment::Fill:
      return LXW_ALIGN_FILL;
  }
  return LXW_ALIGN_NONE;
}

}  // namespace

SheetWriter::SheetWriter(const QString& path)
    : path_(path.endsWith(kExtension, Qt::CaseInsensitive) ? path : path + kExtension),
      work_(std::make_unique<QTemporaryDir>()) {
  // The library writes its parts and the file itself in a folder of this process's own, out of
  // reach of anyone else; save() then moves the whole file into place.
  if (!work_->isValid())
    throw Error(
        QStringLiteral("Nu pot crea un dosar temporar pentru %1: %2").arg(path_, work_->errorString()));
  // Kept in a named variable because options.tmpdir points into its buffer, which must live
  // through the workbook_new_opt() call.
  QByteArray folder = QDir::toNativeSeparators(work_->path()).toLocal8Bit();
  lxw_workbook_options options{};
  options.tmpdir = folder.data();
  workbook_ = workbook_new_opt(
      QDir::toNativeSeparators(work_->filePath(QStringLiteral("sheet.xlsx"))).toLocal8Bit(), &options);
  // sheet_ stays null when the workbook could not be made, so the one test below covers both
  // failures.
  if (workbook_) sheet_ = workbook_add_worksheet(workbook_, nullptr);
  if (!sheet_) throw Error(QStringLiteral("Nu pot incepe foaia de calcul %1.").arg(path_));
}

SheetWriter::~SheetWriter() {
  // Frees a workbook that was never saved, without writing it; after save() the pointer is null.
  if (workbook_) lxw_workbook_free(workbook_);
}

void SheetWriter::check(int result, const char* what) const {
  if (result != LXW_NO_ERROR)
    throw Error(
        QStringLiteral("Nu pot scrie %1 in foaia de calcul %2: %3")
            .arg(QString::fromLatin1(what), path_, QString::fromLatin1(lxw_strerror(lxw_error(result)))));
}

void SheetWriter::addFont(const Font& font) {
  if (fonts_.size() < kMostFonts) fonts_.push_back(font);
}

void SheetWriter::setFont(int index) {
  // A refused index keeps the font in force, so even index 0 has no effect before the first
  // addFont().
  if (index >= 0 && index < int(fonts_.size())) font_ = index;
}

void SheetWriter::setAlignment(Alignment alignment) {
  alignment_ = alignment;
}

void SheetWriter::setBorders(int sides) {
  borders_ = sides;
}

void SheetWriter::setHeader(const QString& text) {
  check(worksheet_set_header(sheet_, text.toUtf8().constData()), "antetul");
}

void SheetWriter::setFooter(const QString& text) {
  check(worksheet_set_footer(sheet_, text.toUtf8().constData()), "subsolul");
}

void SheetWriter::setMargins(double left, double right, double top, double bottom) {
  worksheet_set_margins(sheet_, left, right, top, bottom);
}

void SheetWriter::setColumnWidth(int column, double characters) {
  // Columns count from 0 in the library: 3 becomes 2, column C. Here 0 does not stand for the
  // previous column as it does for cells.
  lxw_col_t c = lxw_col_t(column - 1);
  check(worksheet_set_column(sheet_, c, c, characters, nullptr), "latimea coloanei");
}

// The cell to write, counted from 0 as the library counts; 0 keeps the previous row or column.
void SheetWriter::at(int& row, int& column) {
  // The position is remembered but never advanced: after text(5, 2), a call with (0, 3) writes row
  // 5, column 3, which the library gets as (4, 2). Passing (0, 0) writes the same cell again.
  if (row != 0) row_ = row;
  if (column != 0) column_ = column;
  row = row_ - 1;
  column = column_ - 1;
}

lxw_format* SheetWriter::format() {
  // No font added: the library's own.
  int font = fonts_.empty() ? -1 : font_;
  // A reference into the map: a new combination gets a null entry, which the assignment below
  // fills. Cells with the same font, alignment and borders thus share one format, owned by the
  // workbook.
  lxw_format*& format = formats_[{font, alignment_, borders_}];
  if (format) return format;
  format = workbook_add_format(workbook_);
  if (font >= 0) {
    const Font& f = fonts_[font];
    format_set_font_name(format, f.name.toUtf8().constData());
    format_set_font_size(format, f.size);
    if (f.bold) format_set_bold(format);
    if (f.italic) format_set_italic(format);
    if (f.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (f.strikeOut) format_set_font_strikeout(format);
  }
  format_set_align(format, alignmentOf(alignment_));
  // Each side is a separate bit: borders_ of 5 draws the top (1) and the left (4).
  if (borders_ & border::Top) format_set_top(format, LXW_BORDER_THIN);
  if (borders_ & border::Bottom) format_set_bottom(format, LXW_BORDER_THIN);
  if (borders_ & border::Left) format_set_left(format, LXW_BORDER_THIN);
  if (borders_ & border::Right) format_set_right(format, LXW_BORDER_THIN);
  return format;
}

void SheetWriter::text(int row, int column, const QString& text) {
  at(row, column);
  // Cut before the conversion, so the limit counts QString units and not UTF-8 bytes; a letter
  // such as "ș" takes two bytes but counts once.
  check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column),
                               text.left(kLongestText).toUtf8().constData(), format()),
        "un text");
}

void SheetWriter::number(int row, int column, double value) {
  at(row, column);
  check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value, format()), "un numar");
}

void SheetWriter::blank(int row, int column) {
  at(row, column);
  check(worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(column), format()), "o celula goala");
}

void SheetWriter::save() {
  // Comes before the close, so an exception here leaves the workbook to the destructor.
  output_path::check(path_);
  lxw_error closed = workbook_close(workbook_);
  // workbook_close() frees the workbook even when it fails. Both pointers are cleared before
  // check() can throw, or the destructor would free it a second time.
  workbook_ = nullptr;
  sheet_ = nullptr;
  check(closed, "fisierul");
  QByteArray bytes;
  QString error;
  // The write is tried only after a complete read, so a failed read leaves the file at path_
  // untouched; either failure puts its reason in error.
  if (platform::readWholeFile(work_->filePath(QStringLiteral("sheet.xlsx")), bytes, &error) !=
          platform::ReadOutcome::Read ||
      !platform::writeFileReplacing(path_, {std::string_view(bytes.constData(), size_t(bytes.size()))},
                                    &error, platform::Outlasts::Process))
    throw Error(QStringLiteral("Nu pot scrie foaia de calcul %1: %2").arg(path_, error));
}

}  // namespace ardeva::sheets
