#pragma once
// Finding a component anywhere in the running scenes, as components that are not wired by
// the editor look up the scene's single instance of a class.

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace gameplay {

/// The first active and enabled T in the active scene, then among the persistent objects;
/// nullptr when there is none.
template <class T>
T* FindActiveComponent() {
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  if (!engine) return nullptr;
  T* found = nullptr;
  auto visit = [&found](eng::GameObject& o) {
    if (found || !o.ActiveInHierarchy()) return;
    for (T* c : o.GetComponents<T>())
      if (c->Enabled()) {
        found = c;
        return;
      }
  };
  if (eng::Scene* active = engine->Scenes().Active()) active->ForEachObject(visit);
  if (!found) engine->Scenes().Persistent().ForEachObject(visit);
  return found;
}

}  // namespace gameplay
