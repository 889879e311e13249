// The registry's readers of method arguments (script lines, button bindings, animation
// events) and of editor field values (scene files): what each accepts, what it refuses,
// and the error a refused field value gives.

#include "platform/engine/registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ArgKind;
using eng::Json;
using eng::MethodArg;

// One row for the reader of text arguments. The wanted value is compared only when the text is
// accepted, so refused rows leave it empty; std::monostate stands for a method without an
// argument.
struct ArgCase {
  ArgKind kind;
  const char* text;
  bool ok;
  MethodArg want;
};

class MethodArgText : public ::testing::TestWithParam<ArgCase> {};

// Checks the verdict first and the value only after an accepted text, so what a refused text
// leaves in the result is not laid down here.
TEST_P(MethodArgText, ReadsOnlyWhatTheMethodTakes) {
  const ArgCase c = GetParam();
  MethodArg got;
  EXPECT_EQ(eng::ParseMethodArg(c.kind, c.text, got), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(got, c.want) << c.text;
  }
}

// Numbers must fill the whole text in plain decimal: "4 ", "+4", "0x4" and the hexadecimal float
// "0x1p3" are refused. An empty text is a valid String and the right input for None, but no Int or
// Float. Bool accepts "0" as well as "true", but not "yes". The Float row "3" expects 3.0f, so a
// whole number is still delivered as a float.
INSTANTIATE_TEST_SUITE_P(
    Table, MethodArgText,
    ::testing::Values(ArgCase{ArgKind::None, "", true, std::monostate{}}, ArgCase{ArgKind::None, "1", false, {}},
                      ArgCase{ArgKind::Int, "4", true, 4}, ArgCase{ArgKind::Int, "-12", true, -12},
                      ArgCase{ArgKind::Int, "", false, {}}, ArgCase{ArgKind::Int, "4.5", false, {}},
                      ArgCase{ArgKind::Int, "0x4", false, {}}, ArgCase{ArgKind::Int, "+4", false, {}},
                      ArgCase{ArgKind::Int, "2147483648", false, {}}, ArgCase{ArgKind::Int, "4 ", false, {}},
                      ArgCase{ArgKind::Float, "0.5", true, 0.5f}, ArgCase{ArgKind::Float, "3", true, 3.0f},
                      ArgCase{ArgKind::Float, "nan", false, {}}, ArgCase{ArgKind::Float, "inf", false, {}},
                      ArgCase{ArgKind::Float, "1e39", false, {}}, ArgCase{ArgKind::Float, "0x1p3", false, {}},
                      ArgCase{ArgKind::Float, "", false, {}}, ArgCase{ArgKind::Bool, "true", true, true},
                      ArgCase{ArgKind::Bool, "0", true, false}, ArgCase{ArgKind::Bool, "yes", false, {}},
                      ArgCase{ArgKind::String, "", true, std::string()},
                      ArgCase{ArgKind::String, "Level 3", true, std::string("Level 3")}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The same shape as ArgCase, but the value is written as JSON, so its JSON type matters as well as
// its content.
struct JsonArgCase {
  ArgKind kind;
  const char* json;
  bool ok;
  MethodArg want;
};

class MethodArgJson : public ::testing::TestWithParam<JsonArgCase> {};

TEST_P(MethodArgJson, ReadsOnlyWhatTheMethodTakes) {
  const JsonArgCase c = GetParam();
  MethodArg got;
  // The row is parsed as JSON first, so inner quotes make a JSON text: "\"7\"" is the text 7, not
  // the number, and an Int refuses it.
  EXPECT_EQ(eng::JsonToMethodArg(c.kind, Json::parse(c.json), got), c.ok) << c.json;
  if (c.ok) {
    EXPECT_EQ(got, c.want) << c.json;
  }
}

// JSON types are not converted into one another: 1 is no Bool, although the text reader above
// takes "0", and 2 is no String. A whole number may still serve as a Float. 4294967296 is 2^32,
// which would turn into 0 if it were cut to 32 bits, and 1e300 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Table, MethodArgJson,
    ::testing::Values(JsonArgCase{ArgKind::None, "null", true, std::monostate{}},
                      JsonArgCase{ArgKind::None, "0", false, {}}, JsonArgCase{ArgKind::Int, "7", true, 7},
                      JsonArgCase{ArgKind::Int, "7.5", false, {}}, JsonArgCase{ArgKind::Int, "\"7\"", false, {}},
                      JsonArgCase{ArgKind::Int, "4294967296", false, {}},
                      // an unsigned JSON integer past int64 must not wrap to -1
                      JsonArgCase{ArgKind::Int, "18446744073709551615", false, {}},
                      JsonArgCase{ArgKind::Float, "2", true, 2.0f}, JsonArgCase{ArgKind::Float, "1e300", false, {}},
                      JsonArgCase{ArgKind::Bool, "false", true, false}, JsonArgCase{ArgKind::Bool, "1", false, {}},
                      JsonArgCase{ArgKind::String, "\"Car2\"", true, std::string("Car2")},
                      JsonArgCase{ArgKind::String, "2", false, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The error holds just the reason; the test puts the file, object and field in front of it.
struct FieldCase {
  const char* type;  // which field type reads the value
  const char* json;
  const char* error;  // nullptr when the value is taken
};

// Runs the field reader of `type` on the value, as a scene file's load would.
bool ReadField(const std::string& type, const Json& j, std::string& error) {
  // Made-up names for the place of the value. The expected prefix in the test below repeats them,
  // so the two must change together.
  eng::FieldContext ctx;
  ctx.file = "s.json";
  ctx.objectPath = "A/B";
  ctx.field = "Spy.value";
  // The reader writes its message through this pointer into the caller's string.
  ctx.error = &error;
  if (type == "int") {
    int v = 0;
    return eng::FieldTraits<int>::Parse(j, v, ctx);
  }
  if (type == "float") {
    float v = 0;
    return eng::FieldTraits<float>::Parse(j, v, ctx);
  }
  if (type == "bool") {
    bool v = false;
    return eng::FieldTraits<bool>::Parse(j, v, ctx);
  }
  if (type == "string") {
    std::string v;
    return eng::FieldTraits<std::string>::Parse(j, v, ctx);
  }
  if (type == "vec3") {
    glm::vec3 v;
    return eng::FieldTraits<glm::vec3>::Parse(j, v, ctx);
  }
  // The two colour types have different scales: Color32 takes 0..255 per channel or a hex text,
  // Color takes 0..1.
  if (type == "color32") {
    eng::Color32 v;
    return eng::FieldTraits<eng::Color32>::Parse(j, v, ctx);
  }
  if (type == "color") {
    eng::Color v;
    return eng::FieldTraits<eng::Color>::Parse(j, v, ctx);
  }
  // Reached when a row names a type without a branch above. Without this, a misspelt type would
  // only look like a refused value.
  ADD_FAILURE() << "no reader for " << type;
  return false;
}

class FieldValues : public ::testing::TestWithParam<FieldCase> {};

// Compares the complete error, not a part of it. The row "3.5" for an int must give exactly
// "s.json: object 'A/B': field 'Spy.value': expected a whole number".
TEST_P(FieldValues, AreTakenOrRefusedNamingTheFileObjectAndField) {
  const FieldCase c = GetParam();
  std::string error;
  bool ok = ReadField(c.type, Json::parse(c.json), error);
  // A null error marks a value that must be accepted; the reader's message is printed if it was
  // not.
  if (!c.error) {
    EXPECT_TRUE(ok) << c.type << " " << c.json << ": " << error;
    return;
  }
  EXPECT_FALSE(ok) << c.type << " " << c.json;
  EXPECT_EQ(error, std::string("s.json: object 'A/B': field 'Spy.value': ") + c.error) << c.json;
}

// An int accepts 3.0, since nothing is lost, but not 3.5. A whole number past the int range gets a
// range error, while 1e300 is reported as not whole. A vec3 needs exactly three numbers, and one
// too large for a float gives the range error instead of the list error. Colours may leave out the
// fourth channel. "#ff80" has too few digits, "#gg0000" has the right length but no hex digits,
// and 256 is one above the channel limit. An oversized Color channel gets the message about the
// 0..1 list.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldValues,
    ::testing::Values(FieldCase{"int", "3", nullptr}, FieldCase{"int", "3.0", nullptr},
                      FieldCase{"int", "3.5", "expected a whole number"},
                      FieldCase{"int", "\"3\"", "expected a whole number"},
                      FieldCase{"int", "2147483648", "integer out of range"},
                      FieldCase{"int", "18446744073709551615", "integer out of range"},
                      FieldCase{"int", "1e300", "expected a whole number"}, FieldCase{"float", "0.25", nullptr},
                      FieldCase{"float", "-4", nullptr}, FieldCase{"float", "1e39", "number out of range"},
                      FieldCase{"float", "true", "expected a number"}, FieldCase{"float", "null", "expected a number"},
                      FieldCase{"bool", "true", nullptr}, FieldCase{"bool", "1", "expected true or false"},
                      FieldCase{"bool", "\"yes\"", "expected true or false"}, FieldCase{"string", "\"x\"", nullptr},
                      FieldCase{"string", "7", "expected a text"}, FieldCase{"vec3", "[1, 2, 3]", nullptr},
                      FieldCase{"vec3", "[1, 2]", "expected a list of 3 numbers"},
                      FieldCase{"vec3", "[1, 2, 3, 4]", "expected a list of 3 numbers"},
                      FieldCase{"vec3", "[1, \"2\", 3]", "expected a list of 3 numbers"},
                      FieldCase{"vec3", "\"1 2 3\"", "expected a list of 3 numbers"},
                      FieldCase{"vec3", "[1, 1e300, 3]", "number out of range"},
                      FieldCase{"color32", "\"#ff8000\"", nullptr}, FieldCase{"color32", "[255, 0, 0, 128]", nullptr},
                      FieldCase{"color32", "\"#ff80\"", "expected #rrggbb or #rrggbbaa"},
                      FieldCase{"color32", "\"#gg0000\"", "expected #rrggbb or #rrggbbaa"},
                      FieldCase{"color32", "[256, 0, 0]", "expected [r, g, b, a] with 0..255 each"},
                      FieldCase{"color", "[0.5, 0.5, 0.5]", nullptr},
                      FieldCase{"color", "[0.5, 1e300, 0.5]", "expected [r, g, b, a] with 0..1 each"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
