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

void AnimatorSystem::Add(Animator& a) {
  a.systemIndex_ = animators_.size();
  animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  // The index the animator was added at, unless a compaction has moved it since.
  const size_t i = a.systemIndex_;
  if (i < animators_.size() && animators_[i].Get() == &a) {
    animators_[i].Reset();
    ++removed_;
  } else {
    for (auto& r : animators_)
      if (r.Get() == &a) {
        r.Reset();
        ++removed_;
      }
  }
  holes_ = removed_ > 0;
}

void AnimatorSystem::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < animators_.size(); ++r)
    if (Animator* a = animators_[r].Get()) {
      a->systemIndex_ = w;
      if (w != r) animators_[w] = std::move(animators_[r]);
      ++w;
    }
  animators_.resize(w);
  removed_ = 0;
  holes_ = false;
}

void AnimatorSystem::FixedStep() {
  const float dt = Time::FixedDeltaTime();
  if (holes_) Compact();
  // Animators enabled by an event during the pass start with the next step.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i].Get()) a->Advance(dt);
  if (holes_) Compact();
}

}  // namespace eng
