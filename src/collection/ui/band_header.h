#pragma once

#include <QHeaderView>

namespace ardeva {

// The column titles of a grid with a band over some neighbouring columns: the band's caption
// above, their titles below it; the other columns' titles take the whole height.
class BandHeader : public QHeaderView {
 public:
  BandHeader(int first, int last, const QString& caption, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  bool inBand(int logicalIndex) const { return logicalIndex >= first_ && logicalIndex <= last_; }
  int bandHeight() const { return height() / 2; }

  int first_;
  int last_;
  QString caption_;
};

}  // namespace ardeva
