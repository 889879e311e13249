#pragma once
// A loaded scene: its top-level objects, which it owns.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace eng {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Position in the build list, or -1 for a scene loaded from a file outside it.
  int BuildIndex() const { return buildIndex_; }
  bool IsPersistentSet() const { return buildIndex_ == kPersistentIndex; }

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  /// Object by path "Root/Child/Leaf", active or not; nullptr when missing.
  GameObject* FindByPath(std::string_view path) const;
  /// Calls fn for every object, parents before children.
  template <class Fn>
  void ForEachObject(Fn&& fn) const {
    for (auto& r : roots_) Visit(*r, fn);
  }

  /// Takes ownership of a top-level object and activates it in this scene.
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* object);

  static constexpr int kPersistentIndex = -2;

 private:
  friend class Transform;
  friend class GameObject;
  friend class SceneManager;
  template <class Fn>
  static void Visit(GameObject& o, Fn& fn) {
    fn(o);
    for (Transform* c : o.transform().Children()) Visit(c->gameObject(), fn);
  }
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
