/*
 * Holds the quick JSON reader against nlohmann's: a text is either taken and gives the same
 * document, or declined. A table of small texts fixes which of the two must happen, and every JSON
 * file under assets must be taken. Both tests use one recursive comparison that looks at types as
 * well as values.
 */
#include "platform/engine/json_parse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::json;

// nlohmann's == holds 1 (unsigned), 1 (signed) and 1.0 equal; a document read another
// way must match in kind too, all the way down, since field readers look at kinds.
bool SameDocument(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // The sizes are equal, so ib cannot run past its end. nlohmann's objects are sorted by key, so
    // the order of keys in the text does not matter.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameDocument(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameDocument(a[i], b[i])) return false;
    return true;
  }
  // Compares leaves by their text, which also tells -0.0 from 0.0 where == does not.
  return a.dump() == b.dump();
}

struct Case {
  const char* what;
  std::string text;
  bool quick;  // the quick reader takes it (else it must decline, and nlohmann decides)
};

class TryParseJsonTest : public ::testing::TestWithParam<Case> {};

// Whatever the quick reader takes, it reads exactly as nlohmann does; whatever it declines
// it leaves to nlohmann, valid or not.
TEST_P(TryParseJsonTest, TakesPlainJsonAsNlohmannReadsItAndDeclinesTheRest) {
  const Case& c = GetParam();
  Json quick;
  bool taken = eng::TryParseJson(c.text, quick);
  EXPECT_EQ(taken, c.quick);
  // A declined text may not be JSON at all, and Json::parse would throw on it.
  if (!taken) return;
  Json reference = Json::parse(c.text);
  EXPECT_TRUE(SameDocument(quick, reference)) << quick.dump() << " vs " << reference.dump();
}

// Declining is no verdict on the text: a repeated key or an escaped surrogate pair is valid JSON
// and still left to nlohmann. Several cases sit right at a limit: 18446744073709551615 is the
// largest unsigned 64-bit integer and is taken, one more is declined; 1000 nested arrays are
// taken, 1001 are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryParseJsonTest,
    ::testing::Values(
        Case{"scene shape", R"( {"objects": [{"name": "A", "active": false, "position": [1, -2.5, 3e2],
             "components": [{"type": "T", "x": null, "on": true}]}], "e": {}, "l": []} )", true},
        Case{"number kinds", R"([0, 7, -0, -7, 18446744073709551615, -9223372036854775808, 1.0, -0.0,
             2.5E-3, 1e+2, 0.1, 123456789.123456789, 4.9e-324])", true},
        Case{"scalar document", "12", true},
        Case{"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u0041\u00e9\u20ac\u0000", ""])", true},
        Case{"utf-8 text", "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97 \x7F\"]", true},
        Case{"integer past 64 bits", "18446744073709551616", false},
        Case{"negative past 64 bits", "-9223372036854775809", false},
        Case{"number past a double", "[1e400]", false},
        Case{"repeated key", R"({"a": 1, "a": 2})", false},
        Case{"byte-order mark", "\xEF\xBB\xBF{}", false},
        Case{"surrogate pair escape", R"(["\ud83d\ude97"])", false},
        Case{"overlong utf-8", "[\"\xC0\xAF\"]", false},
        Case{"utf-16 surrogate as utf-8", "[\"\xED\xA0\x80\"]", false},
        Case{"past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", false},
        Case{"cut utf-8", "[\"\xE2\x82\"]", false},
        Case{"control character", "[\"a\tb\"]", false},
        Case{"leading zero", "[01]", false},
        Case{"bare point", "[1.]", false},
        Case{"plus sign", "[+1]", false},
        Case{"trailing comma", "[1,]", false},
        Case{"trailing text", "{} x", false},
        Case{"cut off", R"({"a": [1, 2)", false},
        Case{"empty", "  ", false},
        Case{"word", "[tru]", false},
        Case{"comment", "[1] // x", false},
        Case{"deep nesting", std::string(1001, '[') + std::string(1001, ']'), false},
        Case{"nesting within the limit", std::string(1000, '[') + std::string(1000, ']'), true}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, so "utf-8 text" becomes
      // "utf_8_text". The results must also differ from each other.
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// The files the game ships go the quick way and come out as nlohmann reads them.
TEST(TryParseJson, EveryShippedJsonFileIsTakenAndReadAsNlohmannReadsIt) {
  int files = 0;
  // The path is relative, so the test has to run from the folder that holds assets.
  for (const auto& entry : std::filesystem::recursive_directory_iterator("assets")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Json quick;
    ASSERT_TRUE(eng::TryParseJson(ss.str(), quick)) << entry.path();
    EXPECT_TRUE(SameDocument(quick, Json::parse(ss.str()))) << entry.path();
    ++files;
  }
  // Keeps the test from passing when the folder holds few or no JSON files and hardly anything was
  // compared.
  EXPECT_GT(files, 20);
}

}  // namespace
