/*
 * Converts JSON values into typed component fields and method arguments, and keeps the table of
 * component classes that can be found by name or by C++ type. A field parser either writes its
 * value and returns true or reports through FieldContext::Fail, which returns false so that the
 * parser can pass the result straight on. References to objects cannot be filled in at once, so
 * their parsers queue a resolver that stores the target later. Classes enter the table through
 * Add, and Create builds components from the factory stored there.
 */
#include "platform/engine/registry.h"

#include <charconv>
#include <cmath>

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"

namespace eng {

bool FieldContext::Fail(std::string message) {
  // Only the first failure is kept, since later ones are often just its consequences; a null error
  // pointer drops the text but still yields false.
  if (error && error->empty())
    error->append(file).append(": object '").append(objectPath).append("': field '").append(field).append("': ").append(message);
  return false;
}

void FieldContext::ResolveLater(std::string path, Resolver apply) {
  assert(pending);
  // The context holds only views that are valid while the field is read, so the entry takes its
  // own string copies to last until it is resolved.
  pending->push_back({std::move(path), std::string(file), std::string(objectPath), std::string(field), self,
                      prefabRoot, std::move(apply)});
}

std::string FieldContext::AssetPath(const std::string& relative) const {
  return App::AssetPath(relative);
}

namespace {

// A JSON integer that fits an int; a large unsigned one must not wrap to a negative.
bool JsonToInt(const Json& j, int& out) {
  if (j.is_number_unsigned()) {
    // The check has to happen on the unsigned value: 18446744073709551615 read as int64_t would
    // become -1 and pass the range test below.
    if (j.get<uint64_t>() > uint64_t(INT32_MAX)) return false;
  } else if (!j.is_number_integer()) {
    return false;
  }
  auto v = j.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool FieldTraits<int>::Parse(const Json& j, int& out, FieldContext& ctx) {
  if (j.is_number_integer()) {
    if (!JsonToInt(j, out)) return ctx.Fail("integer out of range");
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A number written with a decimal point is accepted if it has no fraction: 3.0 gives 3, 3.5
    // fails. The size test must precede the cast, which is undefined for a double that does not
    // fit an int.
    if (std::floor(d) != d || std::fabs(d) > 2147483647.0) return ctx.Fail("expected a whole number");
    out = static_cast<int>(d);
    return true;
  }
  return ctx.Fail("expected a whole number");
}

bool FieldTraits<float>::Parse(const Json& j, float& out, FieldContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number");
  if (!NarrowToFloat(j.get<double>(), out)) return ctx.Fail("number out of range");
  return true;
}

bool FieldTraits<bool>::Parse(const Json& j, bool& out, FieldContext& ctx) {
  if (!j.is_boolean()) return ctx.Fail("expected true or false");
  out = j.get<bool>();
  return true;
}

bool FieldTraits<std::string>::Parse(const Json& j, std::string& out, FieldContext& ctx) {
  if (!j.is_string()) return ctx.Fail("expected a text");
  out = j.get<std::string>();
  return true;
}

namespace {

template <int N, class V>
bool ParseFloats(const Json& j, V& out, FieldContext& ctx) {
  if (!j.is_array() || j.size() != N) return ctx.Fail("expected a list of " + std::to_string(N) + " numbers");
  // Elements go into a copy, so a bad one halfway through the list does not leave out partly
  // overwritten.
  V v = out;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected a list of " + std::to_string(N) + " numbers");
    if (!NarrowToFloat(j[i].get<double>(), v[i])) return ctx.Fail("number out of range");
  }
  out = v;
  return true;
}

// Takes "#rrggbb" or "#rrggbbaa" and leaves out untouched on failure. Without the last pair alpha
// stays 255, so "#ff8000" gives 255, 128, 0, 255.
bool ParseHexColor(const std::string& s, Color32& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  uint8_t ch[4] = {0, 0, 0, 255};
  // i is the offset of a digit pair after the '#', so i / 2 is the channel: i = 4 reads characters
  // 5 and 6 into channel 2. The end check refuses a pair such as "1g", where only one digit was
  // read.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, v, 16);
    if (ec != std::errc() || p != s.data() + 3 + i) return false;
    ch[i / 2] = static_cast<uint8_t>(v);
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

}  // namespace

bool FieldTraits<glm::vec2>::Parse(const Json& j, glm::vec2& out, FieldContext& ctx) {
  return ParseFloats<2>(j, out, ctx);
}
bool FieldTraits<glm::vec3>::Parse(const Json& j, glm::vec3& out, FieldContext& ctx) {
  return ParseFloats<3>(j, out, ctx);
}
bool FieldTraits<glm::vec4>::Parse(const Json& j, glm::vec4& out, FieldContext& ctx) {
  return ParseFloats<4>(j, out, ctx);
}

bool FieldTraits<Color32>::Parse(const Json& j, Color32& out, FieldContext& ctx) {
  if (j.is_string()) {
    if (ParseHexColor(j.get<std::string>(), out)) return true;
    return ctx.Fail("expected #rrggbb or #rrggbbaa");
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    return ctx.Fail("expected [r, g, b, a] with 0..255 each");
  // Alpha starts at 255, so a list of three numbers gives an opaque colour.
  uint8_t ch[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255)
      return ctx.Fail("expected [r, g, b, a] with 0..255 each");
    ch[i] = static_cast<uint8_t>(j[i].get<int>());
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool FieldTraits<Color>::Parse(const Json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    Color32 c;
    if (!ParseHexColor(j.get<std::string>(), c)) return ctx.Fail("expected #rrggbb or #rrggbbaa");
    out = c.ToColor();
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    return ctx.Fail("expected [r, g, b, a] with 0..1 each");
  float ch[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || !NarrowToFloat(j[i].get<double>(), ch[i]))
      return ctx.Fail("expected [r, g, b, a] with 0..1 each");
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool FieldTraits<Ref<GameObject>>::Parse(const Json& j, Ref<GameObject>& out, FieldContext& ctx) {
  if (!j.is_null() && !j.is_string()) return ctx.Fail("expected an object path");
  // The resolver writes through this address after parsing has returned, so the field must neither
  // move nor be destroyed before then. A vector of references is sized before its elements are
  // parsed for the same reason.
  Ref<GameObject>* slot = &out;
  ctx.ResolveLater(j.is_string() ? j.get<std::string>() : "", [slot](GameObject* target, std::string&) {
    *slot = target;
    return true;
  });
  return true;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  // A linear search in order of declaration: with a repeated name the first entry wins. The
  // returned pointer goes stale if the vector is changed afterwards.
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

Registry& Registry::Instance() {
  // Registration runs while globals are being initialised, in no fixed order across source files.
  // A function-local static is built on first use, so it exists whichever registration comes
  // first.
  static Registry registry;
  return registry;
}

bool Registry::Add(std::unique_ptr<ClassInfo> info) {
  // A repeated name ends the program, because replacing the entry would destroy a ClassInfo that
  // byType_ and existing components may point to.
  if (byName_.count(info->name)) {
    std::fprintf(stderr, "component class '%s' registered twice\n", info->name.c_str());
    std::abort();
  }
  // byName_ owns the ClassInfo and byType_ only borrows it; moving the unique_ptr does not move
  // the object, so this pointer stays valid. A type registered under two names is found here by
  // its latest registration.
  byType_[info->type] = info.get();
  std::string name = info->name;
  byName_.emplace(std::move(name), std::move(info));
  return true;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::Find(const std::type_info& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::Create(std::string_view name) const {
  const ClassInfo* info = Find(name);
  if (!info) return nullptr;
  // The class info is attached only after the factory returns, so a component's constructor cannot
  // rely on it.
  auto c = info->create();
  c->info_ = info;
  return c;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  // The order is that of a hash map, so callers needing a stable list must sort it.
  for (auto& [n, i] : byName_) out.push_back(n);
  return out;
}

bool ParseMethodArg(ArgKind kind, const std::string& text, MethodArg& out) {
  switch (kind) {
    case ArgKind::None:
      // A method without a parameter accepts only empty text, so a stray argument is reported as a
      // mismatch instead of being dropped.
      out = std::monostate{};
      return text.empty();
    case ArgKind::Int: {
      int v = 0;
      if (!ParseNumber(text, v)) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      if (!ParseNumber(text, v)) return false;
      out = v;
      return true;
    }
    case ArgKind::Bool:
      if (text == "true" || text == "1") out = true;
      else if (text == "false" || text == "0") out = false;
      else return false;
      return true;
    case ArgKind::String: out = text; return true;
  }
  return false;
}

// Unlike ParseMethodArg, this goes by the JSON type and does not convert between kinds: the text
// "1" is no Int, and the number 1 is no Bool. An Int also refuses 2.0, which an int field would
// take, whereas a Float accepts whole numbers.
bool JsonToMethodArg(ArgKind kind, const Json& j, MethodArg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return j.is_null();
    case ArgKind::Int: {
      int v = 0;
      if (!JsonToInt(j, v)) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      if (!j.is_number() || !NarrowToFloat(j.get<double>(), v)) return false;
      out = v;
      return true;
    }
    case ArgKind::Bool:
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    case ArgKind::String:
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
  }
  return false;
}

}  // namespace eng
