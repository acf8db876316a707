/*
 * Checks the layout of the message window as plain calculation, without opening a window: where
 * buttons stand, which lines are bold, and which caption a kind has. Buttons come back as
 * positions in a fixed order, whatever the flags, and text comes back as lines without their
 * control characters.
 */
#include "core/message_layout.h"

#include <gtest/gtest.h>

namespace ardeva::message_layout {
namespace {

TEST(MessageLayout, ButtonsAreSpreadEvenlyInTheirFixedOrder) {
  struct Case {
    int flags;
    std::vector<std::pair<int, int>> placed;
  };
  // The positions fit a width of 342 and buttons 73 wide, with equal gaps rounded down. Two
  // buttons leave 342 - 146 = 196, a third of which is 65, so the second stands at 65 + 73 + 65 =
  // 203. No flags give no buttons.
  const Case cases[] = {
      {button::Da | button::Nu, {{button::Da, 65}, {button::Nu, 203}}},
      {button::Ok, {{button::Ok, 134}}},
      {button::Da | button::Nu | button::Renunt,
       {{button::Da, 30}, {button::Nu, 133}, {button::Renunt, 236}}},
      {button::Ok | button::Renunt | button::Nu | button::Da,
       {{button::Da, 10}, {button::Nu, 93}, {button::Renunt, 176}, {button::Ok, 259}}},
      {0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const Placed& p : buttons(c.flags)) got.emplace_back(p.button, p.x);
    EXPECT_EQ(got, c.placed) << c.flags;
  }
}

TEST(MessageLayout, BoldMarkersStartAndEndBoldLines) {
  // The literals are split after the markers because a hex escape takes in the hex digits that
  // follow: "\x01A" would be one character. Bold applies to a whole line, even if its marker
  // stands in the middle, and lasts until a line with the end marker.
  std::vector<Line> got =
      lines(QStringLiteral("\x01"
                           "ATENTIE!\r\n\x02"
                           "Datele vor fi sterse.\r\nUrmatorul\x01 rand\r\n"
                           "ramane\r\nambele\x01\x02 markere"));
  std::vector<std::pair<QString, bool>> expected = {{"ATENTIE!", true},
                                                    {"Datele vor fi sterse.", false},
                                                    {"Urmatorul rand", true},
                                                    {"ramane", true},
                                                    {"ambele markere", false}};
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].first);
    EXPECT_EQ(got[i].bold, expected[i].second) << i;
  }
}

TEST(MessageLayout, KindsHaveTheirCaptionsAndAnUnknownKindIsAnError) {
  EXPECT_EQ(style(0).caption, "Atentie !");
  EXPECT_EQ(style(1).caption, "Eroare");
  EXPECT_EQ(style(2).caption, "Informatie");
  EXPECT_EQ(style(3).caption, "Confirmare");
  EXPECT_EQ(style(9).caption, "Eroare");
  EXPECT_EQ(style(2).gradientTo, 0x0000BBu);
}

}  // namespace
}  // namespace ardeva::message_layout
