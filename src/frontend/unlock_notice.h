#pragma once
// Tells the player that a video unlock went through: when the watched key reaches its
// unlocked value while the screen shows, the unlock sound plays and a notice shows for a
// few seconds. The screen reloads itself a second later; the reloaded screen shows the
// notice on for the rest of its time, without a second sound.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class UnlockNotice : public eng::Component {
 public:
  std::string key = "isCarUnlocked";  ///< settings key watched
  int unlockedValue = 5;              ///< the value that means unlocked
  eng::Ref<eng::GameObject> notice;   ///< shown while the notice runs
  float showSeconds = 3;

  void Start() override;
  void Update() override;
  void HideNotice();

 private:
  void Show(float seconds);
  bool unlocked_ = false;
};
