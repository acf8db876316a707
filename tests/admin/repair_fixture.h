#pragma once

#include "core/row_insert.h"
#include "store/database.h"

#include <QDate>
#include <tuple>
#include <utility>

namespace ardeva::test {

// Vessels of rolls 12 (twice), 120 (once) and 7 (three times), and two boats of another kind on
// roll 120; building taxes of rolls 12 and 9 (twice each) and 120 (once), and two land taxes on
// roll 3.
inline void addRepairFixture(store::Database& db) {
  const std::pair<int, const char*> obligations[] = {{1, "12"}, {2, "12"}, {3, "120"}, {4, "7"},
                                                     {5, "7"},  {6, "7"},  {7, "120"}, {8, "120"}};
  for (auto [id, roll] : obligations)
    insertRow(db, "Datorii",
              {{"IDDAT", id},
               {"IDGOS", 100 + id},
               {"SATUL", "Deleni"},
               {"ROL", roll},
               {"GRUPA", "Impozit pe mijloace de transport"},
               {"DENUM", id < 7 ? "Vapoare" : "Barca cu motor"},
               {"DINDATA", QDate(2027, 1, 1)},
               {"SUMA", 500},
               {"SUMA2", 500}});
  const std::tuple<int, const char*, const char*> balances[] = {
      {11, "12", "Impozit pe cladiri"},         {12, "12", "Impozit pe cladiri"},
      {13, "120", "Impozit pe cladiri"},        {14, "3", "Impozit pe teren intravilan"},
      {15, "3", "Impozit pe teren intravilan"}, {16, "9", "Impozit pe cladiri"},
      {17, "9", "Impozit pe cladiri"}};
  for (auto [id, roll, group] : balances)
    insertRow(
        db, "SoldCalc",
        {{"IDRES", id}, {"IDGOS", 5}, {"SATUL", "Deleni"}, {"ROL", roll}, {"GRUPA", group}, {"SUMA", 200}});
}

}  // namespace ardeva::test
