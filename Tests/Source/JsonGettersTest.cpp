/*
 * Pins down how typed reads from a JSON object treat each kind of stored value, a missing key and
 * a null. Small factory functions turn a getter, a key and a fallback into a uniform callable, so
 * that reads of different result types fit in one table. The parameterised test runs a row's
 * callable on the shared constant document and compares the result, or expects a type error where
 * the row has none. A last test checks the wording of that error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Source/JsonGetters.h"

namespace {

using engine::Json;

// Typed by the reader itself: "3" unsigned, "-1" signed, "7.0" and "5e0" floating point.
const Json document = Json::parse(R"({
  "SA": 3, "big": 2147483648, "max32": 4294967295, "wrap": 4294967296, "neg": -1, "time": -3,
  "seven": 7.0, "exp": 5e0, "half": 0.5, "visible": true, "off": false, "prizes": null,
  "obj": {"a": 1, "b": [true, "x"]}, "arr": [1, 2], "text": "hello"
})");

using Read = std::function<Json(const JsonGetters&, const Json&)>;

struct Case {
  const char* name;
  Read read;
  std::optional<Json> expected;  // none: a type error
};

// The lambda copies the key and fallback, as it runs long after this call has returned. The result
// is wrapped in Json so that all rows compare alike.
Read ulong(std::string key, std::uint64_t fallback = 0) {
  return [=](const JsonGetters& g, const Json& o) { return Json(g.getJSONulong(o, key, fallback)); };
}
Read int32(std::string key, std::int32_t fallback = 0) {
  return [=](const JsonGetters& g, const Json& o) { return Json(g.getJSONint(o, key, fallback)); };
}
Read boolean(std::string key, bool fallback = false) {
  return [=](const JsonGetters& g, const Json& o) { return Json(g.getJSONbool(o, key, fallback)); };
}
// A none result reads as JSON null.
Read text(std::string key, std::optional<std::string> fallback = std::nullopt) {
  return [=](const JsonGetters& g, const Json& o) {
    const auto value = g.getJSONstring(o, key, fallback);
    return value ? Json(*value) : Json();
  };
}
// The default fallback is JSON null, so a missing object and one stored as null read the same.
Read object(std::string key, Json fallback = nullptr) {
  return [=](const JsonGetters& g, const Json& o) { return g.getJSONObject(o, key, fallback); };
}
Read array(std::string key) {
  return [=](const JsonGetters& g, const Json& o) { return g.getJSONarray(o, key); };
}
// Ignores the document it is handed and runs the wrapped read on a null value, to test the
// container rather than the key.
Read fromNull(Read read) {
  return [=](const JsonGetters& g, const Json&) { return read(g, Json()); };
}

// Leaves expected empty. That differs from Json(), which is a present value holding null and means
// the read must succeed with null.
const std::nullopt_t typeError = std::nullopt;

class JsonGettersTest : public ::testing::TestWithParam<Case> {};

TEST_P(JsonGettersTest, ReadsOrRejects) {
  const Case& c = GetParam();
  const JsonGetters getters;
  if (c.expected) {
    EXPECT_EQ(c.read(getters, document), *c.expected);
  } else {
    EXPECT_THROW(c.read(getters, document), JsonTypeError);
  }
}

// Integers keep their low 32 bits: 2147483648 reads as the lowest int, 4294967295 as -1 and
// 4294967296 as 0. A number stored as signed is refused even by the int read, while a negative
// fallback is returned unchanged. A stored null passes for arrays and objects but is an error for
// numbers, booleans and strings. Fallbacks cover missing keys only, never a wrong type or a null
// container.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonGettersTest,
    ::testing::Values(
        Case{"UlongSmall", ulong("SA"), 3u}, Case{"IntSmall", int32("SA"), 3}, Case{"StringSmall", text("SA"), "3"},
        Case{"BoolOfNumber", boolean("SA"), typeError},
        Case{"Ulong2pow31", ulong("big"), 2147483648u}, Case{"Int2pow31", int32("big"), -2147483647 - 1},
        Case{"UlongMax32", ulong("max32"), 4294967295u}, Case{"IntMax32", int32("max32"), -1},
        Case{"Ulong2pow32", ulong("wrap"), 4294967296u}, Case{"Int2pow32", int32("wrap"), 0},
        Case{"UlongSigned", ulong("neg"), typeError}, Case{"IntSigned", int32("neg"), typeError},
        Case{"IntNegativeWithNegativeDefault", int32("time", -1), typeError},
        Case{"IntMissingNegativeDefault", int32("noTime", -1), -1},
        Case{"UlongFloat", ulong("seven"), typeError}, Case{"IntFloat", int32("seven"), typeError},
        Case{"UlongExponent", ulong("exp"), typeError}, Case{"UlongText", ulong("text"), typeError},
        Case{"UlongBool", ulong("visible"), typeError},
        Case{"KeyCaseMatters", ulong("sa", 9), 9u},
        Case{"BoolTrue", boolean("visible"), true}, Case{"BoolMissingDefault", boolean("nope", true), true},
        Case{"BoolText", boolean("text"), typeError},
        Case{"StringTrue", text("visible"), "True"}, Case{"StringFalse", text("off"), "False"},
        Case{"StringText", text("text"), "hello"}, Case{"StringSigned", text("neg"), "-1"},
        Case{"StringFloat", text("half"), "0.5"}, Case{"StringWholeFloat", text("seven"), "7"},
        Case{"StringObject", text("obj"), R"({"a":1,"b":[true,"x"]})"}, Case{"StringArray", text("arr"), "[1,2]"},
        Case{"StringMissingIsNone", text("nope"), Json()}, Case{"StringMissingDefault", text("nope", "d"), "d"},
        Case{"StringNull", text("prizes"), typeError},
        Case{"ArrayNull", array("prizes"), Json()}, Case{"ObjectNull", object("prizes"), Json()},
        Case{"UlongNull", ulong("prizes"), typeError}, Case{"IntNull", int32("prizes"), typeError},
        Case{"BoolNull", boolean("prizes"), typeError},
        Case{"ObjectObject", object("obj"), document["obj"]}, Case{"ObjectArray", object("arr"), typeError},
        Case{"ObjectMissingDefault", object("nope", Json{{"k", 1u}}), Json{{"k", 1u}}},
        Case{"ObjectMissingIsNull", object("nope"), Json()},
        Case{"ArrayArray", array("arr"), document["arr"]}, Case{"ArrayObject", array("obj"), typeError},
        Case{"ArrayMissingIsNull", array("nope"), Json()},
        Case{"NullObjectUlong", fromNull(ulong("SA")), typeError},
        Case{"NullObjectString", fromNull(text("SA")), typeError},
        Case{"NullObjectArray", fromNull(array("SA")), typeError},
        Case{"NullObjectObject", fromNull(object("SA")), typeError}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The negative fallback doesn't make a negative stored value acceptable; the message still asks
// for an unsigned integer.
TEST(JsonGettersErrorTest, NamesTheKeyAndTheTypeFound) {
  const JsonGetters getters;
  try {
    getters.getJSONint(document, "time", -1);
    // FAIL records the failure and returns, so reaching this line can't be mistaken for the
    // expected exception.
    FAIL() << "no type error";
  } catch (const JsonTypeError& error) {
    EXPECT_STREQ(error.what(), "JSON key \"time\" holds signed integer, expected an unsigned integer");
  }
}

}  // namespace
