#include "platform/engine/scene_loader.h"

#include <filesystem>
#include <unordered_map>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/whole_file.h"

namespace eng {
// Keys are looked up as views: a plain const char* costs a strlen at every comparison of a
// lookup, and scene loads make hundreds of thousands of them.
using namespace std::literals;

namespace {

constexpr int kMaxPrefabDepth = 16;
// Far deeper than any scene needs; it keeps a hostile file from exhausting the stack.
constexpr int kMaxTreeDepth = 512;
constexpr std::string_view kPrefabRootMark = "__prefabRoot";
constexpr std::string_view kGeneratedMark = "generated";

// Follows a scene document while it is parsed, so that a parse failure (a number past a
// double's range above all) can name the scene object and the field it was in.
class ParseTrail {
 public:
  bool Step(int depth, Json::parse_event_t event, const Json& parsed) {
    using E = Json::parse_event_t;
    frames_.resize(static_cast<size_t>(depth) + (event == E::object_start || event == E::array_start ? 1 : 0));
    if (event == E::object_start) frames_.back() = {true, {}, {}, {}};
    if (event == E::array_start) frames_.back() = {false, {}, {}, {}};
    if (event == E::key && !frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
    if (event == E::value && !frames_.empty() && frames_.back().isObject && parsed.is_string()) {
      if (frames_.back().key == "name") frames_.back().name = parsed.get<std::string>();
      if (frames_.back().key == "type") frames_.back().type = parsed.get<std::string>();
    }
    return true;
  }

  // "object 'A/B': field 'Type.key'" for where the parse stopped.
  std::string Where() const {
    std::string path, field;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (!f.isObject) continue;
      // An object listed in "objects" or "children" is a scene object; in "components", a component.
      std::string listKey = i >= 2 && !frames_[i - 1].isObject ? frames_[i - 2].key : "";
      // A prefab file's root is an object itself; a scene file's root holds "objects".
      bool prefabRoot = i == 0 && f.key != "objects";
      if (prefabRoot || listKey == "objects" || listKey == "children") {
        path += (path.empty() ? "" : "/") + (f.name.empty() ? std::string("?") : f.name);
        field = f.key;
      } else if (listKey == "components") {
        field = (f.type.empty() ? std::string("?") : f.type) + "." + f.key;
      }
    }
    return "object '" + (path.empty() ? std::string("?") : path) + "': field '" + field + "'";
  }

 private:
  struct Frame {
    bool isObject;
    std::string key, name, type;
  };
  std::vector<Frame> frames_;
};

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    error = path + ": cannot be read";
    return false;
  }
  if (TryParseJson(text, out)) return true;
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  } catch (const Json::exception&) {
    // The parser's other failure: a number that does not fit a double ("1e400"). Only
    // then is the file parsed again with the trail, which costs more than the parse
    // itself, to say which object and field the number stood in.
  }
  ParseTrail trail;
  try {
    out = Json::parse(text, [&trail](int depth, Json::parse_event_t event, Json& parsed) {
      return trail.Step(depth, event, parsed);
    });
  } catch (const Json::parse_error& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  } catch (const Json::exception& e) {
    error = path + ": " + trail.Where() + ": " + e.what();
    return false;
  }
  return true;
}

// The object's name for error texts, also when the entry is not an object or its name not a
// text ("?"); a view into the entry.
std::string_view NameViewOf(const Json& spec) {
  if (!spec.is_object()) return "?";
  auto it = spec.find("name"sv);
  if (it == spec.end() || !it->is_string()) return "?";
  return it->get_ref<const std::string&>();
}

std::string NameOf(const Json& spec) { return std::string(NameViewOf(spec)); }

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string PrefabPath(const std::string& name) {
  std::string n = name;
  // "hammer" becomes "prefabs/hammer.json", while "cars/hammer" keeps its folder and becomes
  // "cars/hammer.json". The size test comes first because size() - 5 would wrap round for a
  // shorter name.
  if (n.size() < 5 || n.substr(n.size() - 5) != ".json") n += ".json";
  if (n.find('/') == std::string::npos) n = "prefabs/" + n;
  return App::AssetPath(n);
}

}  // namespace

namespace detail {

class SceneBuilder {
 public:
  // persistent may be null, and Lookup then ends at the roots being built. Otherwise that scene
  // must outlive the builder, which keeps only the pointer.
  SceneBuilder(std::string file, const Scene* persistent) : file_(std::move(file)), persistent_(persistent) {}

  bool Fail(const std::string& path, const std::string& message) {
    // The first message stays, as it is nearest to the cause. The constant false lets a caller
    // report and leave in one statement.
    if (error_.empty()) error_ = file_ + ": object '" + path + "': " + message;
    return false;
  }

  // Notes the prefab instances of spec and of its children, so that a prefab file read
  // for the first of them is kept, parsed, for the others and dropped after the last.
  void CountPrefabs(const Json& spec, int treeDepth = 0) {
    if (!spec.is_object() || treeDepth > kMaxTreeDepth) return;
    if (auto it = spec.find("prefab"sv); it != spec.end() && it->is_string())
      ++prefabs_[PrefabFile(it->get_ref<const std::string&>())].pending;
    if (auto it = spec.find("children"sv); it != spec.end() && it->is_array())
      for (const Json& child : *it) CountPrefabs(child, treeDepth + 1);
  }

  // The file a prefab name stands for, worked out once per name and load.
  const std::string& PrefabFile(const std::string& name) {
    auto it = prefabFiles_.find(name);
    if (it == prefabFiles_.end()) it = prefabFiles_.emplace(name, PrefabPath(name)).first;
    return it->second;
  }

  // A prefab file's document for one instance: parsed once per load, copied for all but
  // the last instance counted, which takes it over.
  bool TakePrefab(const std::string& file, Json& out, std::string& error) {
    CachedPrefab& cached = prefabs_[file];
    int left = --cached.pending;
    if (cached.isLoaded) {
      if (left > 0) {
        out = cached.doc;
      } else {
        out = std::move(cached.doc);
        prefabs_.erase(file);
      }
    } else {
      if (!ReadJsonFile(file, out, error)) return false;
      if (left > 0) {
        cached.doc = out;
        cached.isLoaded = true;
      } else {
        prefabs_.erase(file);
      }
    }
    CountPrefabs(out);
    return true;
  }

  // Expands prefab instances (recursively) into plain object specs, in place.
  // prefabDepth counts prefab files within prefab files, treeDepth the objects above.
  bool Expand(Json& spec, const std::string& path, int prefabDepth, int treeDepth) {
    if (!spec.is_object()) return Fail(path, "an object entry must be a JSON object");
    if (prefabDepth > kMaxPrefabDepth) return Fail(path, "prefabs nest too deep (a prefab including itself?)");
    if (treeDepth > kMaxTreeDepth)
      return Fail(path, "field 'children': objects nest more than " + std::to_string(kMaxTreeDepth) + " deep");
    // The instance's own keys, once spec has become the prefab's expanded root.
    Json instance;
    // How many of spec's children came expanded with its prefab.
    size_t expandedChildren = 0;
    auto prefab = spec.find("prefab"sv);
    bool isInstance = prefab != spec.end();
    if (isInstance) {
      if (!prefab->is_string()) return Fail(path, "'prefab' must be a file name");
      instance = std::move(spec);
      Json base;
      std::string err;
      if (!TakePrefab(PrefabFile(instance["prefab"sv].get_ref<const std::string&>()), base, err))
        return Fail(path, "field 'prefab': " + err);
      // A prefab file written by a tool says so at its top; the mark describes the file,
      // not the object, so it goes no further.
      if (base.is_object()) base.erase(kGeneratedMark);
      uint64_t reshapedBefore = reshapes_;
      if (!Expand(base, path, prefabDepth + 1, treeDepth)) return false;
      // Walking the prefab's expanded children again finds nothing left to do, unless
      // overrides inside it put there what a walk acts on (see reshapes_).
      if (reshapes_ == reshapedBefore)
        if (auto it = base.find("children"sv); it != base.end() && it->is_array()) expandedChildren = it->size();
      for (auto& [k, v] : instance.items()) {
        if (k == "prefab" || k == "overrides") continue;
        if (k == "components" || k == "children") {
          if (!v.is_array()) return Fail(path, "field '" + k + "': expected a list");
          if (base.contains(k) && !base[k].is_array()) return Fail(path, "field '" + k + "' of the prefab: expected a list");
          if (v.empty()) continue;  // adds no key: an empty list leaves the prefab's as it is
          Json& list = base[k];
          for (auto& e : v) list.push_back(std::move(e));
        } else {
          base[k] = std::move(v);
        }
      }
      base[kPrefabRootMark] = true;
      spec = std::move(base);
    }
    if (auto children = spec.find("children"sv); children != spec.end()) {
      if (!children->is_array()) return Fail(path, "field 'children': expected a list");
      size_t index = 0;
      for (auto& child : *children) {
        if (++index <= expandedChildren) continue;
        if (!child.is_object())
          return Fail(path, "field 'children': entry " + std::to_string(index) + " is not an object");
        if (!Expand(child, path + "/" + NameOf(child), prefabDepth, treeDepth + 1)) return false;
      }
    }
    if (isInstance) {
      auto overrides = instance.find("overrides"sv);
      return overrides == instance.end() || ApplyOverrides(*overrides, path, spec);
    }
    auto overrides = spec.find("overrides"sv);
    if (overrides == spec.end()) return true;
    // Overrides on an object that is no instance stay in it (and fail its build), so a
    // walk over it applies them again.
    ++reshapes_;
    // A copy: the overrides may name keys of the very object that holds them.
    Json copy = *overrides;
    return ApplyOverrides(copy, path, spec);
  }

  static Json* FindChild(Json& root, std::string_view relPath) {
    Json* cur = &root;
    while (!relPath.empty()) {
      size_t slash = relPath.find('/');
      std::string_view part = relPath.substr(0, slash);
      relPath = slash == std::string_view::npos ? std::string_view() : relPath.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      Json* next = nullptr;
      if (auto it = cur->find("children"sv); it != cur->end() && it->is_array())
        for (auto& c : *it)
          if (NameViewOf(c) == part) {
            next = &c;
            break;
          }
      if (!next) return nullptr;
      cur = next;
    }
    return cur;
  }

  bool ApplyOverrides(const Json& overrides, const std::string& path, Json& out) {
    if (!overrides.is_object()) return Fail(path, "field 'overrides': expected a JSON object");
    for (auto& [rel, patch] : overrides.items()) {
      Json* target = FindChild(out, rel);
      if (!target) return Fail(path, "field 'overrides': override names a missing object '" + rel + "'");
      if (!patch.is_object()) return Fail(path, "field 'overrides': override '" + rel + "' must be a JSON object");
      for (auto& [key, value] : patch.items()) {
        size_t dot = key.find('.');
        if (dot == std::string::npos) {
          // These give a later walk over the object something to expand or apply.
          if (key == "prefab" || key == "children" || key == "overrides") ++reshapes_;
          (*target)[key] = value;
          continue;
        }
        std::string type = key.substr(0, dot), field = key.substr(dot + 1);
        Json* comp = nullptr;
        if (target->contains("components"sv) && (*target)["components"sv].is_array())
          for (auto& c : (*target)["components"sv])
            if (c.is_object() && c.contains("type"sv) && c["type"sv] == type) {
              comp = &c;
              break;
            }
        if (!comp) return Fail(rel.empty() ? path : path + "/" + rel, "field 'overrides': override names a missing component '" + type + "'");
        (*comp)[field] = value;
      }
    }
    return true;
  }

  // The keys an object entry may have, found in one pass over it.
  struct ObjectKeys {
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* active = nullptr;
    const Json* persistent = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* prefabRoot = nullptr;
    const std::string* unknown = nullptr;  // the first other key, in the entry's order
  };

  static ObjectKeys FindKeys(const Json& spec) {
    ObjectKeys keys;
    const std::pair<std::string_view, const Json* ObjectKeys::*> kKnown[] = {
        {"name", &ObjectKeys::name},         {"tag", &ObjectKeys::tag},
        {"active", &ObjectKeys::active},     {"persistent", &ObjectKeys::persistent},
        {"position", &ObjectKeys::position}, {"rotation", &ObjectKeys::rotation},
        {"scale", &ObjectKeys::scale},       {"components", &ObjectKeys::components},
        {"children", &ObjectKeys::children}, {kPrefabRootMark, &ObjectKeys::prefabRoot}};
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      const std::string& k = it.key();
      bool known = false;
      for (const auto& [key, slot] : kKnown)
        if (k == key) {
          keys.*slot = &*it;
          known = true;
          break;
        }
      if (!known && !keys.unknown) keys.unknown = &k;
    }
    return keys;
  }

  std::unique_ptr<GameObject> Build(const Json& spec, const std::string& parentPath,
                                    GameObject* prefabRoot) {
    ObjectKeys keys = FindKeys(spec);
    if (keys.name && !keys.name->is_string()) {
      Fail(Join(parentPath, "?"), "field 'name': expected a text");
      return nullptr;
    }
    std::string name = keys.name ? keys.name->get<std::string>() : std::string("GameObject");
    std::string path = Join(parentPath, name);
    if (keys.unknown) {
      Fail(path, "unknown key '" + *keys.unknown + "'");
      return nullptr;
    }
    auto obj = std::make_unique<GameObject>(name);
    if (keys.prefabRoot && keys.prefabRoot->get<bool>()) prefabRoot = obj.get();
    if (!ReadBasics(keys, path, *obj)) return nullptr;

    if (keys.components) {
      if (!keys.components->is_array()) {
        Fail(path, "'components' must be a list");
        return nullptr;
      }
      for (auto& cs : *keys.components)
        if (!BuildComponent(cs, path, *obj, prefabRoot)) return nullptr;
    }
    if (keys.children) {
      for (auto& cs : *keys.children) {
        auto child = Build(cs, path, prefabRoot);
        if (!child) return nullptr;
        GameObject* raw = child.get();
        raw->transform().parent_ = &obj->transform();
        raw->transform().MarkWorldDirty();
        obj->transform().children_.push_back(&raw->transform());
        obj->children_.push_back(std::move(child));
      }
    }
    return obj;
  }

  bool ReadBasics(const ObjectKeys& keys, const std::string& path, GameObject& obj) {
    FieldContext ctx = Context(path, "", &obj, nullptr);
    if (keys.tag) {
      std::string tag;
      ctx.field = "tag";
      if (!FieldTraits<std::string>::Parse(*keys.tag, tag, ctx)) return false;
      obj.SetTag(tag);
    }
    if (keys.active) {
      bool active = true;
      ctx.field = "active";
      if (!FieldTraits<bool>::Parse(*keys.active, active, ctx)) return false;
      obj.activeSelf_ = active;
    }
    if (keys.persistent) {
      bool persistent = false;
      ctx.field = "persistent";
      if (!FieldTraits<bool>::Parse(*keys.persistent, persistent, ctx)) return false;
    }
    glm::vec3 v;
    if (keys.position) {
      ctx.field = "position";
      if (!FieldTraits<glm::vec3>::Parse(*keys.position, v, ctx)) return false;
      obj.transform().SetLocalPosition(v);
    }
    if (keys.rotation) {
      ctx.field = "rotation";
      if (!FieldTraits<glm::vec3>::Parse(*keys.rotation, v, ctx)) return false;
      obj.transform().SetLocalEulerAngles(v);
    }
    if (keys.scale) {
      ctx.field = "scale";
      float s = 1;
      if (keys.scale->is_number()) {
        if (!FieldTraits<float>::Parse(*keys.scale, s, ctx)) return false;
        v = glm::vec3(s);
      } else if (!FieldTraits<glm::vec3>::Parse(*keys.scale, v, ctx)) return false;
      obj.transform().SetLocalScale(v);
    }
    return true;
  }

  bool BuildComponent(const Json& cs, const std::string& path, GameObject& obj, GameObject* prefabRoot) {
    if (!cs.is_object() || !cs.contains("type"sv) || !cs["type"sv].is_string())
      return Fail(path, "a component entry needs a \"type\"");
    std::string type = cs["type"sv].get<std::string>();
    auto c = Registry::Instance().Create(type);
    if (!c) return Fail(path, "unknown component '" + type + "'");
    const ClassInfo* info = c->Info();
    Component* raw = c.get();
    obj.Attach(std::move(c), nullptr);
    std::string field;  // "Type.key", one buffer for all the component's fields
    for (auto& [key, value] : cs.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) return Fail(path, type + ".enabled must be true or false");
        raw->enabled_ = value.get<bool>();
        continue;
      }
      const FieldInfo* f = info->FindField(key);
      if (!f) return Fail(path, "unknown field '" + key + "' of component '" + type + "'");
      field.assign(type).append(1, '.').append(key);
      FieldContext ctx = Context(path, field, &obj, prefabRoot);
      if (!f->set(*raw, value, ctx)) {
        if (error_.empty()) Fail(path, "field '" + field + "' has a bad value");
        return false;
      }
    }
    return true;
  }

  // The context views path and field: both must outlive the field's reading.
  FieldContext Context(const std::string& path, std::string_view field, GameObject* self,
                       GameObject* prefabRoot) {
    lastPath_ = path;
    lastField_ = field;
    FieldContext ctx;
    ctx.file = file_;
    ctx.objectPath = path;
    ctx.field = field;
    ctx.self = self;
    ctx.prefabRoot = prefabRoot;
    ctx.pending = &pending_;
    ctx.error = &error_;
    return ctx;
  }

  GameObject* Lookup(const std::string& path, GameObject* self, GameObject* prefabRoot,
                     const std::vector<std::unique_ptr<GameObject>>& roots) {
    auto below = [](GameObject* base, std::string_view rest) -> GameObject* {
      if (!base) return nullptr;
      Transform* t = base->transform().Find(rest);
      return t ? &t->gameObject() : nullptr;
    };
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) return below(self, path);
    if (path == "@") return prefabRoot;
    std::string abs = path;
    // Outside a prefab "@/B" is looked up as "B" from the top level, whereas a bare "@" gives null
    // there and ResolveAll reports it as missing.
    if (path.rfind("@/", 0) == 0) {
      if (prefabRoot) return below(prefabRoot, std::string_view(path).substr(2));
      abs = path.substr(2);
    }
    size_t slash = abs.find('/');
    std::string first = abs.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : abs.substr(slash + 1);
    // A root of the right name without the rest of the path does not stop the search. Later roots
    // follow and the persistent scene comes last, so objects being built win over persistent ones
    // with the same path.
    for (auto& r : roots)
      if (r->Name() == first)
        if (GameObject* o = rest.empty() ? r.get() : below(r.get(), rest)) return o;
    if (persistent_) return persistent_->FindByPath(abs);
    return nullptr;
  }

  // Must run after all top-level objects are built, so that a reference can point to an object
  // further down in the file. Stops at the first reference that fails.
  bool ResolveAll(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto& p : pending_) {
      GameObject* target = nullptr;
      // An empty path means no target: apply is called with null and decides whether that is
      // acceptable.
      if (!p.path.empty()) {
        target = Lookup(p.path, p.self, p.prefabRoot, roots);
        if (!target) {
          error_ = p.file + ": object '" + p.objectPath + "': field '" + p.field +
                   "' references a missing object '" + p.path + "'";
          return false;
        }
      }
      std::string err;
      if (!p.apply(target, err)) {
        error_ = p.file + ": object '" + p.objectPath + "': field '" + p.field + "': " + err;
        return false;
      }
    }
    return true;
  }

  std::string error_;
  // The object and field last handed to a field reader, for a failure that escapes one.
  std::string lastPath_, lastField_;

 private:
  struct CachedPrefab {
    Json doc;
    bool isLoaded = false;
    int pending = 0;  // instances counted and not yet expanded
  };

  std::string file_;
  const Scene* persistent_;
  std::vector<FieldContext::Pending> pending_;
  std::unordered_map<std::string, CachedPrefab> prefabs_;
  std::unordered_map<std::string, std::string> prefabFiles_;
  // Overrides applied so far that leave work for another walk over the objects they
  // changed: keys that a walk expands or applies ("prefab", "children", "overrides"), or
  // overrides kept on an object that is no instance. While it stays the same, a prefab's
  // expanded children need no second walk.
  uint64_t reshapes_ = 0;
};

// Builds every top-level object of the document, which it expands in place; nothing
// reaches roots unless all do.
bool BuildAll(Json& doc, const std::string& file, SceneBuilder& b,
              std::vector<std::unique_ptr<GameObject>>& roots, std::vector<bool>& persistentFlags,
              std::string& error) {
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<bool> flags;
  Json& objects = doc["objects"sv];
  for (const Json& spec : objects) b.CountPrefabs(spec);
  size_t index = 0;
  for (auto& spec : objects) {
    ++index;
    if (!spec.is_object()) {
      error = file + ": object '?': field 'objects': entry " + std::to_string(index) + " is not an object";
      return false;
    }
    if (!b.Expand(spec, NameOf(spec), 0, 0)) {
      error = b.error_;
      return false;
    }
    auto obj = b.Build(spec, "", nullptr);
    if (!obj) {
      error = b.error_;
      return false;
    }
    flags.push_back(spec.value("persistent"sv, false));
    built.push_back(std::move(obj));
    // Built: its expanded tree (a whole level, for one) is of no more use.
    spec = Json();
  }
  if (!b.ResolveAll(built)) {
    error = b.error_;
    return false;
  }
  roots = std::move(built);
  persistentFlags = std::move(flags);
  return true;
}

// LoadJson's work on a document it may take apart.
bool LoadOwned(Json& doc, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
               std::vector<bool>& persistentFlags, std::string& error, const Scene* persistent) {
  roots.clear();
  persistentFlags.clear();
  if (!doc.is_object() || !doc.contains("objects"sv) || !doc["objects"sv].is_array()) {
    error = file + ": a scene needs an \"objects\" list";
    return false;
  }
  SceneBuilder b(file, persistent);
  try {
    return BuildAll(doc, file, b, roots, persistentFlags, error);
  } catch (const Json::exception& e) {
    // Field readers check the types they expect; this is the net for one that does not,
    // so that bad data in a scene file fails its load instead of ending the program.
    error = file + ": object '" + b.lastPath_ + "': field '" + b.lastField_ + "': " + e.what();
    return false;
  }
}

}  // namespace detail

bool SceneLoader::LoadJson(const Json& doc, const std::string& file,
                           std::vector<std::unique_ptr<GameObject>>& roots,
                           std::vector<bool>& persistentFlags, std::string& error,
                           const Scene* persistent) {
  Json copy = doc;
  return detail::LoadOwned(copy, file, roots, persistentFlags, error, persistent);
}


namespace {

namespace fs = std::filesystem;
constexpr int kMaxBaseDepth = 4;

// A scene built on another: {"base": "GameScene", "objects": [...]} holds the base scene's
// objects (a file next to this one) followed by its own, so that a variant of a large
// scene does not have to copy it.
bool ExpandBase(Json& doc, const std::string& file, std::string& error) {
  fs::path folder = fs::path(file).parent_path();
  for (int depth = 0; doc.is_object() && doc.contains("base"sv); ++depth) {
    if (!doc["base"sv].is_string()) {
      error = file + ": 'base' must be the name of a scene file";
      return false;
    }
    if (depth == kMaxBaseDepth) {
      error = file + ": scenes built on each other more than " + std::to_string(kMaxBaseDepth) + " deep";
      return false;
    }
    std::string name = doc["base"sv].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      error = file + ": base scene '" + name + "' must be a scene name in the same folder";
      return false;
    }
    Json base;
    if (!ReadJsonFile((folder / (name + ".json")).string(), base, error)) {
      error = file + ": base scene: " + error;
      return false;
    }
    if (!base.is_object() || !base.contains("objects"sv) || !base["objects"sv].is_array()) {
      error = file + ": base scene '" + name + "' needs an \"objects\" list";
      return false;
    }
    Json own = doc.contains("objects"sv) ? std::move(doc["objects"sv]) : Json::array();
    if (!own.is_array()) {
      error = file + ": a scene needs an \"objects\" list";
      return false;
    }
    for (auto& o : own) base["objects"sv].push_back(std::move(o));
    doc = std::move(base);
  }
  return true;
}

}  // namespace

bool SceneLoader::LoadFile(const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                           std::vector<bool>& persistentFlags, std::string& error,
                           const Scene* persistent) {
  Json doc;
  if (!ReadJsonFile(file, doc, error)) return false;
  if (!ExpandBase(doc, file, error)) return false;
  return detail::LoadOwned(doc, file, roots, persistentFlags, error, persistent);
}

GameObject* SceneLoader::Instantiate(const std::string& prefab, Transform* parent) {
  Json doc = {{"objects", Json::array({Json{{"prefab", prefab}}})}};
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<bool> flags;
  std::string error;
  Engine& e = Engine::Current();
  if (!detail::LoadOwned(doc, PrefabPath(prefab), roots, flags, error, &e.Scenes().Persistent())) {
    Log::Error("instantiate failed: " + error);
    return nullptr;
  }
  GameObject* raw = roots[0].get();
  Scene& scene = parent && parent->gameObject().GetScene() ? *parent->gameObject().GetScene()
                                                           : e.Scenes().ActiveOrEmpty();
  if (parent) {
    // Placed below the parent before it wakes, so its components see their real parent.
    bool wasActive = raw->ActiveSelf();
    raw->activeSelf_ = false;
    scene.AddRoot(std::move(roots[0]));
    raw->transform().SetParent(parent, false);
    raw->SetActive(wasActive);
  } else {
    scene.AddRoot(std::move(roots[0]));
  }
  return raw;
}

}  // namespace eng
