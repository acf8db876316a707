// What a sale or purchase does to its asset page, from the texts of the debit: only the asset
// pages' own columns, and numbers added or taken away, never a text that reaches a statement.

#include "newyear/page_changes.h"

#include <gtest/gtest.h>

namespace ardeva::newyear {
namespace {

// The assignments as "COLUMN+number" or "COLUMN=text", or "refused".
QString shown(const PageUpdate& u) {
  if (!u.refusal.isEmpty()) return QStringLiteral("refused");
  QStringList parts{u.table};
  for (const Assignment& a : u.assignments)
    parts << (a.added ? a.column + (a.added->units() < 0 ? "" : "+") + a.added->toShortString()
                      : a.column + "=" + a.text);
  return parts.join(u' ');
}

TEST(PageChanges, OnlyTheAssetPagesOwnColumnsAreChanged) {
  struct Case {
    const char* fisier;
    std::vector<std::pair<QString, QString>> pairs;
    bool purchase;
    const char* expected;
  };
  const Case cases[] = {
      {"PAG5", {{"AUTO2", "1"}}, true, "Pag5 AUTO2+1"},
      {" pag5 ", {{" auto2 ", " 2 "}, {"AUTO3", "0"}, {"", ""}}, false, "Pag5 AUTO2-2"},
      {"PAG1", {{"L3B", "0.2500"}}, true, "Pag1 L3B+0.25"},
      {"PAG2", {{"C1S", "120.50"}, {"C1Z", "B"}, {"C1R", "II"}}, true, "Pag2 C1S+120.5 C1Z=B C1R=II"},
      {"PAG5", {{"AUTO2", "1"}, {"auto2", "2"}, {"AUTO3", "1"}}, true, "Pag5 AUTO2+3 AUTO3+1"},
      {"", {{"", ""}}, true, ""},                          // a change of the tax alone
      {"PAG2", {{"C1Z", "BB"}}, true, "refused"},          // longer than its column
      {"PAG5", {{"AUTO2", "1 OR 1=1"}}, true, "refused"},  // no number
      {"PAG5", {{"IDGOS", "1"}}, true, "refused"},         // the household's key is no asset
      {"PAG5", {{"AUTO2\"", "1"}}, true, "refused"},
      {"PAG5", {{"AUTO1", "1"}, {"TIP", "X"}}, true, "refused"},  // not even the first one
      {"PAG8", {{"LIN1", "5"}}, true, "refused"},                 // the arrears are worked out anew
      {"GOSPODAR", {{"TIP", "JURIDICA"}}, true, "refused"},
      {"Pag5;", {{"AUTO2", "1"}}, true, "refused"},
      {"..\\Pag5", {{"AUTO2", "1"}}, true, "refused"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(pageUpdate(c.fisier, c.pairs, c.purchase)), c.expected) << c.fisier;
}

}  // namespace
}  // namespace ardeva::newyear
