#pragma once
// The settings page's sound switch. It toggles the app's global volume, which outlives
// the page: a page created later starts its own toggle afresh, whatever the volume is.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/image/texture.h"

namespace eng {
class Image;
}

class SettngsPage : public eng::Component {
 public:
  eng::Ref<eng::Image> soundBtn;  ///< the switch's picture
  eng::SpriteRef soundOn;         ///< shown while the sound is on
  eng::SpriteRef soundOff;        ///< shown while the sound is off

  /// Shows the picture that matches the volume the page finds.
  void Start() override;
  /// The switch's press: the first press after the page was created mutes, the next unmutes.
  void SoundCheck();

  bool IsSoundOnFlag() const { return isSoundOn; }

 private:
  void ShowPicture(const eng::SpriteRef& sprite);

  bool isSoundOn = false;
};
