/*
 * Keeps one dialog with four ready-made buttons and refills it for each message. The constructor
 * creates the widgets and gives every button its result code; prepare() then sets the texts,
 * colours, height and visible buttons, and showMessage() runs the dialog and turns its result into
 * an answer. The gradient colours prepare() stores are what paintEvent() draws with. Since the
 * widgets keep the previous message's state, prepare() has to run before the dialog is shown.
 */
#include "core/ui/message_dialog.h"

#include "core/message_layout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace ardeva {

namespace {

constexpr int kWidth = 345;
constexpr int kHeight = 177;  // for a text of up to five lines; a longer one makes it taller
constexpr int kTopBand = 49;
constexpr int kBottomBand = 42;
// Measured in the dialog at its smallest height: 16 + 313 = 329 leaves the same 16 pixels at the
// right of 345, and the text ends at 121, above the bottom band, which starts at 177 - 42 = 135.
constexpr QRect kText(16, 56, 313, 65);
// 177 - 144 = 33, the distance from a button's top to the lower edge; with buttons 25 high, 8
// pixels stay free under them at whatever height the dialog takes.
constexpr int kButtonsFromBottom = kHeight - 144;

// Pads with zeros to six digits, as a style sheet colour needs: 0x0000FF gives "#0000ff", not
// "#ff".
QString hex(unsigned rgb) {
  return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// A kind outside the three named here, an unknown number included, gets the critical icon.
QStyle::StandardPixmap iconOf(int kind) {
  switch (MessageKind(kind)) {
    case MessageKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case MessageKind::Information:
      return QStyle::SP_MessageBoxInformation;
    case MessageKind::Confirmation:
      return QStyle::SP_MessageBoxQuestion;
    default:
      return QStyle::SP_MessageBoxCritical;
  }
}

}  // namespace

TErori::TErori(QWidget* parent) : QDialog(parent) {
  setObjectName("TErori");
  setFixedSize(kWidth, kHeight);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  icon_ = new QLabel(this);
  icon_->setGeometry(8, 8, 32, 32);
  title_ = new QLabel(this);
  title_->setObjectName("TitleLabel");
  title_->setGeometry(48, 16, kWidth - 56, 20);
  title_->setStyleSheet("color: white; font: bold 13px 'Arial';");
  // The text scrolls where the dialog, grown to the screen's height, still cannot show it whole.
  textArea_ = new QScrollArea(this);
  textArea_->setObjectName("TextArea");
  textArea_->setFrameShape(QFrame::NoFrame);
  textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textArea_->setWidgetResizable(true);
  textArea_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  // Created without a parent because setWidget() below hands it to the scroll area, which then
  // owns it.
  text_ = new QLabel;
  text_->setObjectName("TextLabel");
  textArea_->setWidget(text_);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  // prepare() hands over HTML, so message text has to be escaped before it gets here.
  text_->setTextFormat(Qt::RichText);
  text_->setStyleSheet("color: maroon; font-size: 8pt;");

  // Pairs the flag that asks for a button with the code that exec() returns when it is pressed.
  const std::pair<int, int> answers[] = {{button::Da, answer::Da},
                                         {button::Nu, answer::Nu},
                                         {button::Ok, answer::Ok},
                                         {button::Renunt, answer::Renunt}};
  for (auto [flag, result] : answers) {
    auto* b = new QPushButton(message_layout::caption(flag), this);
    b->setObjectName(message_layout::caption(flag) + QStringLiteral("Button"));
    b->setFixedSize(73, 25);
    b->setAutoDefault(true);  // ENTER presses the button that has the focus, as Space does
    // The copy in the capture is needed because a structured binding cannot be captured by name
    // before C++20.
    connect(b, &QPushButton::clicked, this, [this, result = result] { done(result); });
    buttons_[flag] = b;
  }
}

void TErori::prepare(const QString& title, const QString& text, int kind, int buttons) {
  message_layout::Style style = message_layout::style(kind);
  setWindowTitle(style.caption);
  title_->setText(title);
  icon_->setPixmap(this->style()->standardIcon(iconOf(kind)).pixmap(32, 32));
  gradientFrom_ = style.gradientFrom;
  gradientTo_ = style.gradientTo;

  QString html;
  for (const message_layout::Line& line : message_layout::lines(text)) {
    QString escaped = line.text.toHtmlEscaped();
    html +=
        QStringLiteral("<div align=\"center\">%1</div>").arg(line.bold ? "<b>" + escaped + "</b>" : escaped);
  }
  text_->setText(html);

  // The four border colours run top, right, bottom, left: light on top and left, shadow on right
  // and bottom, which makes the button look raised.
  QString sheet = QStringLiteral(
                      "QPushButton { color: white; font-weight: bold; background: %1; border: 1px solid;"
                      " border-color: %4 %5 %5 %4; }"
                      "QPushButton:hover { background: %3; } QPushButton:pressed { background: %2; }"
                      // ENTER presses the focused button: it is the one framed.
                      "QPushButton:focus { border: 2px solid %5; border-radius: 1px; }")
                      .arg(hex(style.buttonFace), hex(style.buttonPressed), hex(style.buttonHot),
                           hex(style.lightEdge), hex(style.shadowEdge));
  // All are hidden first, since the previous message may have shown buttons this one does not ask
  // for.
  for (auto& [flag, b] : buttons_) {
    b->setStyleSheet(sheet);
    b->hide();
  }
  // Taller by what the text needs beyond its five lines, up to the screen's free height.
  int needed = text_->heightForWidth(kText.width());
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // The fixed size set below excludes the window frame, so the title bar and borders are taken off
  // the screen's height.
  int largest = screen
                    ? screen->availableGeometry().height() - (frameGeometry().height() - geometry().height())
                    : kHeight;
  // A text needing 100 pixels gives 177 + 100 - 65 = 212; one needing 40 would give 152 and is
  // held at 177. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  int height = std::clamp(kHeight + needed - kText.height(), kHeight, std::max(kHeight, largest));
  setFixedSize(kWidth, height);
  textArea_->setGeometry(kText.adjusted(0, 0, 0, height - kHeight));
  std::vector<message_layout::Placed> placed = message_layout::buttons(buttons);
  for (const message_layout::Placed& p : placed) {
    // The buttons move down with the lower edge: at y 144 for a height of 177, at 179 for 212.
    buttons_[p.button]->move(p.x, height - kButtonsFromBottom);
    buttons_[p.button]->show();
  }
  // The first button placed becomes the one ENTER presses.
  if (!placed.empty()) buttons_[placed.front().button]->setFocus();
  update();
}

int TErori::showMessage(const QString& title, const QString& text, int kind, int buttons) {
  prepare(title, text, kind, buttons);
  if (message_layout::buttons(buttons).empty()) return answer::Renunt;
  int result = exec();
  // Escape and the title bar's close button end exec() with Rejected, which is 0, so they count as
  // Renunt. An answer code of 0 would be read the same way.
  return result == QDialog::Rejected ? answer::Renunt : result;
}

// Works from the current height, so the middle part alone grows with a long text: at 177 it covers
// 86 pixels, from 49 to 135.
void TErori::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient band(0, 0, width(), 0);
  band.setColorAt(0, QColor::fromRgb(gradientFrom_));
  band.setColorAt(1, QColor::fromRgb(gradientTo_));
  p.fillRect(0, 0, width(), kTopBand, band);
  p.fillRect(0, height() - kBottomBand, width(), kBottomBand, band);
  QLinearGradient middle(0, kTopBand, 0, height() - kBottomBand);
  middle.setColorAt(0, Qt::white);
  middle.setColorAt(1, QColor(0xE1, 0xE1, 0xE1));
  p.fillRect(0, kTopBand, width(), height() - kTopBand - kBottomBand, middle);
}

}  // namespace ardeva
