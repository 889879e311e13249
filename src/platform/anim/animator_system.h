#pragma once
// Steps every enabled Animator in each fixed step, before the physics world.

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
  size_t Count() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace eng
