/*
 * Keeps the enabled animators in a list and advances them by the fixed step. A removal during the
 * pass only empties its slot, because erasing would shift the indices still to be visited; the
 * empty slots are swept when the pass ends.
 */
#include "platform/anim/animator_system.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Get() { return Engine::Current().GetOrAddSystem<AnimatorSystem>(); }

AnimatorSystem* AnimatorSystem::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator& a) { animators_.emplace_back(&a); }

void AnimatorSystem::Remove(Animator& a) {
  for (auto& r : animators_)
    if (r.Get() == &a) {
      r.Reset();
      holes_ = true;
    }
  if (!iterating_ && holes_) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    holes_ = false;
  }
}

void AnimatorSystem::FixedStep() {
  const float dt = Time::FixedDeltaTime();
  iterating_ = true;
  // Animators enabled by an event during the pass start with the next step.
  const size_t n = animators_.size();
  // The list cannot shrink while iterating_ is set, so n stays valid; indexing also survives Add
  // reallocating the storage.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i].Get()) a->Advance(dt);
  iterating_ = false;
  if (holes_) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    holes_ = false;
  }
}

}  // namespace eng
