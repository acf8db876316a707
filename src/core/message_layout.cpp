/*
 * Works out what a message box shows, without drawing it: the text lines with their weight, the
 * button positions and captions, and the title and colours for each kind of message.
 */
#include "core/message_layout.h"

#include <QStringList>

namespace ardeva::message_layout {

namespace {
constexpr int kDialogWidth = 342;
constexpr int kButtonWidth = 73;
}  // namespace

std::vector<Line> lines(const QString& text) {
  std::vector<Line> result;
  bool bold = false;
  for (QString line : text.split(u'\r')) {
    if (line.startsWith(u'\n')) line.remove(0, 1);
    // Character 1 turns bold on and character 2 turns it off; the state applies to the whole line
    // and carries over to the following ones.
    if (qsizetype at = line.indexOf(QChar(1)); at >= 0) line.remove(at, 1), bold = true;
    if (qsizetype at = line.indexOf(QChar(2)); at >= 0) line.remove(at, 1), bold = false;
    result.push_back({line, bold});
  }
  return result;
}

std::vector<Placed> buttons(int flags) {
  std::vector<Placed> placed;
  for (int b : {button::Da, button::Nu, button::Renunt, button::Ok})
    if (flags & b) placed.push_back({b, 0});
  int a = int(placed.size());
  if (a == 0) return placed;
  // Equal gaps go before, between and after the buttons, rounded down. Two buttons give (342 -
  // 146) / 3 = 65, so they start at 65 and 203; three give a gap of 30 and start at 30, 133 and
  // 236.
  int gap = (kDialogWidth - kButtonWidth * a) / (a + 1);
  for (int k = 1; k <= a; ++k) placed[size_t(k - 1)].x = k * (gap + kButtonWidth) - kButtonWidth;
  return placed;
}

QString caption(int b) {
  switch (b) {
    case button::Da:
      return QStringLiteral("DA");
    case button::Nu:
      return QStringLiteral("NU");
    case button::Ok:
      return QStringLiteral("OK");
    default:
      return QStringLiteral("RENUNT");
  }
}

Style style(int kind) {
  switch (MessageKind(kind)) {
    case MessageKind::Warning:
      return {
          QStringLiteral("Atentie !"), 0xB7B18A, 0x383623, 0x2C291B, 0x070705, 0x737753, 0xDEDFD2, 0x000000};
    case MessageKind::Information:
      return {
          QStringLiteral("Informatie"), 0xE1DEFA, 0x0000BB, 0x0000FF, 0x000093, 0x9D9DFF, 0xDFDFFF, 0xFFFFFF};
    case MessageKind::Confirmation:
      return {
          QStringLiteral("Confirmare"), 0x81A2D3, 0x365F9C, 0x3966A8, 0x000093, 0x7196CE, 0xECF1F9, 0x000000};
    // A number that is none of the kinds above gets the error style.
    default:
      return {QStringLiteral("Eroare"), 0xFFD5D5, 0xFF0000, 0xFF0000, 0xA60000, 0xFF9B9B, 0xFFD9D9, 0xFFFFFF};
  }
}

}  // namespace ardeva::message_layout
