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
  listed_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  // Add and Compact keep each listed animator's index, so a listed one stands there.
  const size_t i = a.systemIndex_;
  if (i < animators_.size() && animators_[i].Get() == &a) {
    animators_[i].Reset();
    listed_[i] = nullptr;
    ++removed_;
  }
}

void AnimatorSystem::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < animators_.size(); ++r)
    if (Animator* a = animators_[r].Get()) {
      a->systemIndex_ = w;
      if (w != r) animators_[w] = std::move(animators_[r]);
      listed_[w] = a;
      ++w;
    }
  animators_.resize(w);
  listed_.resize(w);
  removed_ = 0;
}

void AnimatorSystem::FixedStep() {
  const float dt = Time::FixedDeltaTime();
  if (removed_ > 0) Compact();
  // Animators enabled by an event during the pass start with the next step.
  if (Object::Deletions() != deletionsSeen_) {
    deletionsSeen_ = Object::Deletions();
    for (size_t i = 0; i < animators_.size(); ++i) listed_[i] = animators_[i].Get();
  }
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    // Each animator lives apart on the heap: asking for one a few places ahead hides the
    // wait for its memory behind the work on this one.
    if (i + 4 < n && listed_[i + 4]) __builtin_prefetch(listed_[i + 4]);
    // An event handler may delete objects: the handles are asked from then on.
    Animator* a = Object::Deletions() == deletionsSeen_ ? listed_[i] : animators_[i].Get();
    if (a) a->Advance(dt);
  }
  if (removed_ > 0) Compact();
}

}  // namespace eng
