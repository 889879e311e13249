#pragma once
// Component classes by name: their factory, their editor fields (set from scene files) and
// the methods that may be called by name (scheduled calls, buttons, animation events).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/macros.h"

namespace eng {

using Json = nlohmann::json;

enum class ArgKind { None, Int, Float, Bool, String };
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

/// What a field parser needs while a scene file is read: where it is (for error texts),
/// and a way to resolve object paths once every object of the file exists.
class FieldContext {
 public:
  using Resolver = std::function<bool(GameObject* target, std::string& error)>;

  // Views of the loader's texts, valid while the field is read; a context is made for
  // every field of a scene, so copying them would cost more than reading most fields.
  std::string_view file;
  std::string_view objectPath;
  std::string_view field;
  GameObject* self = nullptr;
  GameObject* prefabRoot = nullptr;

  /// Records a failure; the scene load then fails naming file, object and field.
  bool Fail(std::string message);
  /// Resolves an object path after the whole file is built and calls apply with it.
  /// "" or null means no object (apply gets nullptr).
  void ResolveLater(std::string path, Resolver apply);
  /// A file path in a scene file, made absolute against the assets folder.
  std::string AssetPath(const std::string& relative) const;

  struct Pending {
    std::string path, file, objectPath, field;
    GameObject* self;
    GameObject* prefabRoot;
    Resolver apply;
  };
  std::vector<Pending>* pending = nullptr;
  std::string* error = nullptr;
};

/// How a field type is read from JSON. Specialise for new field types (sprites, materials).
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<int> {
  static bool Parse(const Json& j, int& out, FieldContext& ctx);
};
template <>
struct FieldTraits<float> {
  static bool Parse(const Json& j, float& out, FieldContext& ctx);
};
template <>
struct FieldTraits<bool> {
  static bool Parse(const Json& j, bool& out, FieldContext& ctx);
};
template <>
struct FieldTraits<std::string> {
  static bool Parse(const Json& j, std::string& out, FieldContext& ctx);
};
template <>
struct FieldTraits<glm::vec2> {
  static bool Parse(const Json& j, glm::vec2& out, FieldContext& ctx);
};
template <>
struct FieldTraits<glm::vec3> {
  static bool Parse(const Json& j, glm::vec3& out, FieldContext& ctx);
};
template <>
struct FieldTraits<glm::vec4> {
  static bool Parse(const Json& j, glm::vec4& out, FieldContext& ctx);
};
template <>
struct FieldTraits<Color32> {
  static bool Parse(const Json& j, Color32& out, FieldContext& ctx);
};
template <>
struct FieldTraits<Color> {
  static bool Parse(const Json& j, Color& out, FieldContext& ctx);
};
template <>
struct FieldTraits<Ref<GameObject>> {
  static bool Parse(const Json& j, Ref<GameObject>& out, FieldContext& ctx);
};

/// A reference to a component: the path names its object, the field's type its class.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Parse(const Json& j, Ref<T>& out, FieldContext& ctx) {
    if (!j.is_null() && !j.is_string()) return ctx.Fail("expected an object path");
    Ref<T>* slot = &out;
    ctx.ResolveLater(j.is_string() ? j.get<std::string>() : "",
                     [slot](GameObject* target, std::string& error) {
                       if (!target) {
                         *slot = nullptr;
                         return true;
                       }
                       T* c = target->GetComponent<T>();
                       if (!c) {
                         error = "object '" + target->transform().Path() +
                                 "' has no component of the field's class";
                         return false;
                       }
                       *slot = c;
                       return true;
                     });
    return true;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Parse(const Json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Reserve first: element resolvers keep pointers into the vector.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldTraits<T>::Parse(j[i], out[i], ctx)) return false;
    return true;
  }
};

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const Json&, FieldContext&)> set;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Which per-frame hooks the class overrides; the engine calls only those.
  bool hasUpdate = true;
  bool hasFixedUpdate = true;
  bool hasLateUpdate = true;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Field(std::string name, F C::*member) {
    info_.fields.push_back({std::move(name), [member](Component& c, const Json& j, FieldContext& ctx) {
                              return FieldTraits<F>::Parse(j, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)()) {
    return Add(std::move(name), ArgKind::None,
               [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
    });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
    });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)(std::string)) {
    return Add(std::move(name), ArgKind::String, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "");
    });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& Method(std::string name, void (C::*fn)(const std::string&)) {
    return Add(std::move(name), ArgKind::String, [fn](Component& c, const MethodArg& a) {
      static const std::string empty;
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
    });
  }

 private:
  ClassBuilder& Add(std::string name, ArgKind kind,
                    std::function<void(Component&, const MethodArg&)> call) {
    info_.methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  ClassInfo& info_;
};

class Registry {
 public:
  static Registry& Instance();

  template <class T>
  bool Register(std::string name, std::function<void(ClassBuilder<T>&)> describe = {}) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    // An inherited hook names Component's own member; an override names the class's.
    info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    if (describe) {
      ClassBuilder<T> b(*info);
      describe(b);
    }
    return Add(std::move(info));
  }

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(const std::type_info& type) const;
  /// Creates an unattached component of the named class, or nullptr.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  bool Add(std::unique_ptr<ClassInfo> info);
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

/// Parses a method argument text for a method's kind; false when it does not fit.
bool ParseMethodArg(ArgKind kind, const std::string& text, MethodArg& out);
/// Converts a JSON value to a method argument of the kind.
bool JsonToMethodArg(ArgKind kind, const Json& j, MethodArg& out);

}  // namespace eng

/// Registers a component class under its own name; the optional second argument is a
/// lambda taking eng::ClassBuilder<Type>& that declares fields and methods.
#define ENG_REGISTER_COMPONENT(Type, ...) ENG_REGISTER_COMPONENT_AS(Type, #Type __VA_OPT__(,) __VA_ARGS__)
#define ENG_REGISTER_COMPONENT_AS(Type, Name, ...)                                  \
  namespace {                                                                       \
  [[maybe_unused]] const bool ENG_CONCAT(kRegistered_, __LINE__) =                  \
      ::eng::Registry::Instance().Register<Type>(Name __VA_OPT__(,) __VA_ARGS__);            \
  }
