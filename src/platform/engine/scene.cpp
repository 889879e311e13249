/*
 * Holds the ownership list of a scene's top-level objects: AddRoot and RemoveRoot move objects in
 * and out of it, and FindByPath starts its lookups from it.
 */
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"

namespace eng {

Scene::~Scene() {
  // Normally emptied by the scene manager's teardown; this only frees what is left.
  roots_.clear();
}

GameObject* Scene::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Roots may share a name, so one that lacks the rest of the path does not end the search: for
  // "A/B" a second root "A" is tried too.
  for (auto& r : roots_)
    if (r->Name() == first) {
      if (rest.empty()) return r.get();
      if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
    }
  return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  // The whole tree must know its scene before the activation below.
  raw->SetSceneRecursive(this);
  roots_.push_back(std::move(object));
  raw->UpdateActiveInHierarchy(true);
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == object) {
      std::unique_ptr<GameObject> out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  return nullptr;
}

}  // namespace eng
