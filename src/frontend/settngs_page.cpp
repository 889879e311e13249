#include "frontend/settngs_page.h"

#include "platform/audio/audio.h"
#include "platform/engine/registry.h"
#include "platform/image/texture_loader.h"
#include "platform/ui/image.h"

void SettngsPage::Start() {
  // Only the picture follows the volume: the toggle flag stays as created, so a first press
  // on a page opened while muted mutes once more.
  ShowPicture(eng::Audio::Volume() > 0.0f ? soundOn : soundOff);
}

void SettngsPage::SoundCheck() {
  const bool wasOn = isSoundOn;
  isSoundOn = !wasOn;
  if (wasOn) {
    ShowPicture(soundOn);
    eng::Audio::SetVolume(1.0f);
  } else {
    ShowPicture(soundOff);
    eng::Audio::SetVolume(0.0f);
  }
}

void SettngsPage::ShowPicture(const eng::SpriteRef& sprite) {
  if (eng::Image* image = soundBtn.Get()) image->SetSprite(sprite);
}

ENG_REGISTER_COMPONENT(SettngsPage, [](eng::ClassBuilder<SettngsPage>& c) {
  c.Field("soundBtn", &SettngsPage::soundBtn)
      .Field("soundOn", &SettngsPage::soundOn)
      .Field("soundOff", &SettngsPage::soundOff)
      .Method("SoundCheck", &SettngsPage::SoundCheck);
})
