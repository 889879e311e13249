#include "platform/audio/scene_sound.h"

#include "platform/audio/audio.h"
#include "platform/engine/registry.h"

namespace eng {
namespace {
// Screens holding the music: the old screen's disable and the new one's enable may come in
// either order during a load.
int gMusicHolders = 0;
}  // namespace

void SceneSound::Start() {
  if (!startSound.empty()) Audio::Play(startSound);
}

void SceneSound::OnEnable() {
  if (!music) return;
  ++gMusicHolders;
  Audio::SetMusic(true);
}

void SceneSound::OnDisable() {
  if (!music) return;
  if (gMusicHolders > 0) --gMusicHolders;
  Audio::SetMusic(gMusicHolders > 0);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::SceneSound, "SceneSound", [](eng::ClassBuilder<eng::SceneSound>& c) {
  c.Field("startSound", &eng::SceneSound::startSound).Field("music", &eng::SceneSound::music);
})
