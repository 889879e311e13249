#pragma once
// Sound a screen carries: a one-shot when it starts (the fail tones on the fail screen)
// and, while it shows, the menus' music loop. A screen change keeps the music going: the
// next menu screen turns it on in the same frame the last one turned it off.

#include <string>

#include "platform/engine/component.h"

namespace eng {

class SceneSound : public Component {
 public:
  std::string startSound;  ///< played once when the screen starts; empty: none
  bool music = false;      ///< the menus' music loop plays while this is enabled

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
