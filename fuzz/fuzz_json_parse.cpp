// The quick JSON reader against nlohmann's parser: a text the quick one takes must parse
// with nlohmann too, to the same document kind for kind.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/json_parse.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  return a.dump() == b.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json quick;
  if (!eng::TryParseJson(text, quick)) return 0;
  nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
  if (reference.is_discarded() || !Same(quick, reference)) __builtin_trap();
  return 0;
}
