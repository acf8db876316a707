#pragma once

#include <QHeaderView>
#include <vector>

namespace ardeva {

// The column titles of a grid with bands over some neighbouring columns: a band's caption above,
// its columns' titles below it; the other columns' titles take the whole height.
class BandHeader : public QHeaderView {
 public:
  struct Band {
    int first;
    int last;
    QString caption;
  };
  BandHeader(std::vector<Band> bands, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  const std::vector<Band>& bands() const { return bands_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  bool inBand(int logicalIndex) const;
  int bandHeight() const { return height() / 2; }

  std::vector<Band> bands_;
};

}  // namespace ardeva
