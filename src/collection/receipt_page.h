#pragma once

#include "collection/receipt.h"
#include "core/report/page.h"

// The printed receipt: the official two-copy form, both copies on one A4 sheet.
namespace ardeva::collection {

// The form has eight line slots; a receipt of more claims goes on over further sheets of the same
// form, eight lines each, with its totals on the last.
constexpr int kReceiptLineSlots = 8;

report::Document receiptDocument(const Receipt& receipt);

}  // namespace ardeva::collection
