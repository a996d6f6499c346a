/*
 * Checks that a library opens by file name and that its symbols resolve into typed function
 * pointers, while an absent library gives an empty optional.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "Engine/Device/SharedLibrary.h"

namespace {

using engine::SharedLibrary;
using Length = std::size_t (*)(const char*);

struct SymbolCase {
  std::string name;
  const char* symbol;
  bool found;
};

class SharedLibrarySymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(SharedLibrarySymbols, resolvesWhatTheLibraryHolds) {
  const std::optional<SharedLibrary> library = SharedLibrary::open("libc.so.6", "test");
  ASSERT_TRUE(library);
  // Starts as null so that the missing symbol can be seen to leave it null.
  Length length = nullptr;
  EXPECT_EQ(library->resolve(GetParam().symbol, length), GetParam().found);
  EXPECT_EQ(length != nullptr, GetParam().found);
  // Calling through the pointer shows that it is the real strlen and not merely some address.
  if (length) {
    EXPECT_EQ(length("four"), 4u);
  }
}

INSTANTIATE_TEST_SUITE_P(SharedLibrary, SharedLibrarySymbols,
                         testing::Values(SymbolCase{"present", "strlen", true},
                                         SymbolCase{"missing", "no_such_function_here", false}),
                         [](const testing::TestParamInfo<SymbolCase>& info) { return info.param.name; });

TEST(SharedLibrary, missingLibraryOpensNothing) {
  EXPECT_FALSE(SharedLibrary::open("libno-such-library.so.0", "test"));
}

}  // namespace
