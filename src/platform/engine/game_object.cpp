/*
 * Keeps the object tree consistent where it is recorded twice: children_ owns the objects, while
 * the transforms hold the parent and child links. Activity flows downwards: a change to one
 * object's own flag updates its cached activeInHierarchy_, reports its components to the engine,
 * then recurses into the child transforms. Objects change owner as unique_ptrs passed between
 * parents and scenes, and scene_ is rewritten for the whole subtree when that happens here.
 * Destruction is only queued with the engine.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, so that nothing below refers to a half-deleted parent.
  children_.clear();
  Engine* e = Engine::CurrentOrNull();
  // Every component is reported before the first is deleted, so the engine is still handed a live
  // one. With no engine left the components go silently.
  for (auto& c : components_)
    if (e) e->OnComponentDeleted(*c);
  components_.clear();
}

GameObject* GameObject::Parent() const {
  return transform_.parent_ ? &transform_.parent_->owner_ : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A top-level object counts its scene as an active parent; outside a scene it stays inactive
  // whatever activeSelf_ says.
  bool parentActive = transform_.parent_ ? transform_.parent_->owner_.activeInHierarchy_
                                         : scene_ != nullptr;
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyRequested_;
  // Children depend on this flag and their own state, so an unchanged value ends the walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine* e = Engine::CurrentOrNull();
  // Index loops: a hook may add components or children while we walk them.
  for (size_t i = 0; i < components_.size() && e; ++i) {
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; it has done the rest
    Component& c = *components_[i];
    if (now) e->OnComponentActivated(c);
    else e->OnComponentDeactivated(c);
  }
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    transform_.children_[i]->owner_.UpdateActiveInHierarchy(now);
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children_) c->owner_.SetSceneRecursive(scene);
}

// Cuts the transform link, then hands ownership to the caller. The child's scene_ and activity are
// left as they were. Null comes back when children_ does not hold the child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto& tc = transform_.children_;
  tc.erase(std::remove(tc.begin(), tc.end(), &child->transform_), tc.end());
  child->transform_.parent_ = nullptr;
  child->transform_.MarkWorldDirty();
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      // Moved out before the erase, which would otherwise delete the child with its slot.
      std::unique_ptr<GameObject> out = std::move(*it);
      children_.erase(it);
      return out;
    }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c, const std::type_info* type) {
  c->owner_ = this;
  if (!c->info_ && type) c->info_ = Registry::Instance().Find(*type);
  // c is null after the move below. The component itself stays put on the heap, so ref holds even
  // if a hook adds components and the vector reallocates.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (activeInHierarchy_)
    if (Engine* e = Engine::CurrentOrNull()) e->OnComponentActivated(ref);
}

Component* GameObject::AddComponent(std::string_view className) {
  auto c = Registry::Instance().Create(className);
  if (!c) return nullptr;
  Component* raw = c.get();
  Attach(std::move(c), nullptr);
  return raw;
}

Component* GameObject::GetComponent(std::string_view className) const {
  // A component marked for destruction is passed over although components_ still owns it.
  for (auto& c : components_)
    if (!c->destroyRequested_ && c->ClassName() == className) return c.get();
  return nullptr;
}

void GameObject::MarkPersistent() {
  GameObject* root = this;
  while (root->Parent()) root = root->Parent();
  if (root != this) Log::Warning("'" + name_ + "' is not a top-level object; its root '" + root->name_ + "' persists instead");
  Scene& persistent = Engine::Current().Scenes().Persistent();
  if (root->scene_ == &persistent || !root->scene_) return;
  // holder keeps the subtree alive between the two scenes' root lists; scene_ is rewritten once
  // the new owner has it.
  auto holder = root->scene_->RemoveRoot(root);
  persistent.roots_.push_back(std::move(holder));
  root->SetSceneRecursive(&persistent);
}

bool GameObject::IsPersistent() const { return scene_ && scene_->IsPersistentSet(); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  Scene& scene = parent && parent->gameObject().scene_ ? *parent->gameObject().scene_
                                                       : e.Scenes().ActiveOrEmpty();
  // The object enters the scene as a root first, so it has an owner before SetParent places it
  // under the parent.
  scene.AddRoot(std::move(obj));
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

GameObject* GameObject::Find(std::string_view path) {
  Engine& e = Engine::Current();
  // An inactive match here does not end the search; an active persistent object at the same path
  // can still be returned.
  if (Scene* s = e.Scenes().Active())
    if (GameObject* o = s->FindByPath(path); o && o->ActiveInHierarchy()) return o;
  GameObject* o = e.Scenes().Persistent().FindByPath(path);
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  Engine::Current().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  Engine::Current().QueueDestroy(*component);
}

}  // namespace eng
