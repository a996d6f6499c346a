#pragma once

#include <stdexcept>

namespace server {

// A write was tried in a read transaction; thrown before it changes anything. The caller rolls
// back and runs its call again in a write transaction.
class WriteInReadTransaction : public std::logic_error {
 public:
  WriteInReadTransaction() : std::logic_error("a write in a read transaction") {}
};

}  // namespace server
