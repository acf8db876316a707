#pragma once

#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QTemporaryDir;

// A worksheet written cell by cell into an .xlsx file, as the registers and lists are delivered.
namespace ardeva::sheets {

struct Font {
  QString name;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

enum class Alignment { General, Left, Right, Center, Fill };

// The sides of a cell that get a thin line, combined as flags.
namespace border {
constexpr int Top = 1;
constexpr int Bottom = 2;
constexpr int Left = 4;
constexpr int Right = 8;
}  // namespace border

// Every cell written takes the font, alignment and borders in force at the moment it is written.
// Rows and columns count from 1; a row or column of 0 leaves the previous one in force. Values are
// the program's numbers, shown without separators, so that the spreadsheet program sums them.
// Failures of the writer throw ardeva::Error naming the file.
class SheetWriter {
 public:
  // An empty worksheet for `path`; ".xlsx" is added when the path does not end with it. Nothing is
  // written there before save().
  explicit SheetWriter(const QString& path);
  ~SheetWriter();
  SheetWriter(const SheetWriter&) = delete;
  SheetWriter& operator=(const SheetWriter&) = delete;

  const QString& path() const { return path_; }

  // Up to four fonts, numbered from 0 in the order added; a fifth is ignored.
  void addFont(const Font& font);
  // The font of the next cells; an index beyond the fonts added leaves the previous one.
  void setFont(int index);
  void setAlignment(Alignment alignment);
  void setBorders(int sides);

  // The printed page's header and footer, in the spreadsheet's header codes ("&C" centres).
  void setHeader(const QString& text);
  void setFooter(const QString& text);
  void setMargins(double left, double right, double top, double bottom);  // inches
  void setColumnWidth(int column, double characters);

  // A text longer than 255 characters keeps its first 255.
  void text(int row, int column, const QString& text);
  void number(int row, int column, double value);
  // An empty cell that only carries the formatting (the borders of a table).
  void blank(int row, int column);

  // Closes the worksheet and puts the file at path() whole, in place of whatever had that name (a
  // link is replaced, never followed). The writer takes nothing more afterwards.
  void save();

 private:
  lxw_format* format();
  void at(int& row, int& column);
  void check(int result, const char* what) const;

  QString path_;
  std::unique_ptr<QTemporaryDir> work_;
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  std::vector<Font> fonts_;
  int font_ = 0;
  Alignment alignment_ = Alignment::General;
  int borders_ = 0;
  int row_ = 1;
  int column_ = 1;
  std::map<std::tuple<int, Alignment, int>, lxw_format*> formats_;
};

}  // namespace ardeva::sheets
