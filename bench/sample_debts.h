#pragma once

// Rows of the Datorii layout as an assessment writes them, for the benchmarks: household after
// household, 100 to 200 debts each, IDDAT counting up; the same rows for the same seed.

#include "store/column.h"

#include <QVariantList>
#include <vector>

namespace bench {

const std::vector<ardeva::store::Column>& datoriiColumns();

struct Assessment {
  std::vector<QVariantList> rows;
  int households = 0;
};
Assessment assessment(int rows, unsigned seed);

}  // namespace bench
