#pragma once
// Steps every enabled Animator in each fixed step, before the physics world.

#include <cstdint>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/system.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
 public:
  static AnimatorSystem& Get();
  static AnimatorSystem* Find();

  int Order() const override { return 50; }
  void FixedStep() override;

  void Add(Animator& a);
  void Remove(Animator& a);
  size_t Count() const { return animators_.size() - removed_; }

 private:
  void Compact();

  std::vector<Ref<Animator>> animators_;
  // The same animators as plain pointers (null where removed), good while no object has
  // been deleted since they were listed: a step then need not ask each handle.
  std::vector<Animator*> listed_;
  uint64_t deletionsSeen_ = 0;  // Object::Deletions() when listed_ was last brought up to date
  // Removed entries left as holes until the next step, so that switching many animators
  // off (a scene closing) costs one pass rather than one per animator.
  size_t removed_ = 0;
};

}  // namespace eng
