#pragma once

#include "base/error.h"

namespace ardeva::store {

// An error of the table store.
class StoreError : public Error {
 public:
  using Error::Error;
};

}  // namespace ardeva::store
