/*
 * Hands the raw bytes, without parseWireJson's depth check, to the question bank parser.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzWireJson.h"
#include "Source/QuizDB.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuizDB::parseQuestionBank(fuzz::text(data, size));
  return 0;
}
