#pragma once
// Builds object trees from JSON scene and prefab files.
//
// A scene file: {"objects": [OBJECT, ...]}, or {"base": "Scene", "objects": [...]} for the
// objects of the scene file "Scene.json" next to it followed by its own. An OBJECT:
//   {"name": "Car1", "tag": "Player", "active": false, "persistent": false,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or s,
//    "components": [{"type": "CarHandler", "enabled": true, "field": value, ...}],
//    "children": [OBJECT, ...]}
// or a prefab instance: {"prefab": "hammer", "name": ..., "position": ...,
//    "overrides": {"Head": {"active": false, "HammerHandler.enableAfter": 2}}}
// where the instance's own keys replace the prefab root's ("components" and "children"
// are appended) and each override names an object below the instance root ("" is the
// root) and sets its keys or "Class.field" values. A prefab file's root may carry a
// "generated" text naming the tool and source it was written from; it is ignored.
// Object references are paths: "A/B" from the scene's top level (then the persistent
// objects), "." the own object, "./B" below the own object, "@/B" below the enclosing
// prefab instance's root.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"

namespace eng {

class Scene;

class SceneLoader {
 public:
  /// Reads a scene file into unplaced top-level objects with resolved references. On
  /// failure returns false with "file: object 'path': reason" in error and builds nothing.
  static bool LoadFile(const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                       std::vector<bool>& persistentFlags, std::string& error,
                       const Scene* persistent);
  /// The same from an already parsed document; file names the source in errors.
  static bool LoadJson(const nlohmann::json& doc, const std::string& file,
                       std::vector<std::unique_ptr<GameObject>>& roots,
                       std::vector<bool>& persistentFlags, std::string& error,
                       const Scene* persistent);
  /// Creates a prefab instance at run time under parent (or at the active scene's top
  /// level); nullptr with an error line when the prefab cannot be built.
  static GameObject* Instantiate(const std::string& prefab, Transform* parent = nullptr);
};

}  // namespace eng
