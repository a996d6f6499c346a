#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzWireJson.h"
#include "Server/BoardDescription.h"

// A stored description is read back or refused with std::invalid_argument; what is read back
// writes out again as the same tiles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto description = fuzz::parseWireJson(fuzz::text(data, size));
  if (!description) return 0;
  try {
    const auto tiles = server::fromBoardDescription(*description);
    if (server::fromBoardDescription(server::toBoardDescription(tiles)) != tiles) __builtin_trap();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
