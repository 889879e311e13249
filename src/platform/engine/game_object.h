#pragma once
// Scene objects: name, tag, activity, hierarchy, transform and owned components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace eng {
namespace detail {
class SceneBuilder;
}

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; the subtree's components are woken, enabled or disabled
  /// (and their routines stopped) as their activity in the hierarchy changes.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* Parent() const;
  Scene* GetScene() const { return scene_; }
  /// Moves this top-level object to the persistent set that survives scene loads.
  void MarkPersistent();
  bool IsPersistent() const;
  bool IsDestroyRequested() const { return destroyRequested_; }

  /// Adds a component; it wakes at once if the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), &typeid(T));
    return raw;
  }
  /// Adds a registered component by class name; nullptr when the name is unknown.
  Component* AddComponent(std::string_view className);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view className) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    return out;
  }
  /// First T on this object or below it (inactive ones too when includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Creates a new object; with a parent it is placed under it, otherwise at the top
  /// level of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// An active object by path "Root/Child" in the active scene, then among persistent ones.
  static GameObject* Find(std::string_view path);
  /// Destroys at the end of the frame: disabled, OnDestroy, then deleted with its subtree.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneLoader;
  friend class detail::SceneBuilder;
  void Attach(std::unique_ptr<Component> c, const std::type_info* type);
  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until placed in a scene
  bool destroyRequested_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Shows or hides the referenced object; nothing when the reference is empty or its
/// object is gone (editor-set references a scene may leave unset).
void SetActive(const Ref<GameObject>& object, bool active);

}  // namespace eng
