/*
 * Passes the object's position to Audio as the listener's place, on enable and again at each late
 * update.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace eng {

void AudioListener::LateUpdate() { Audio::SetListener(transform().Position()); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::AudioListener, "AudioListener", [](eng::ClassBuilder<eng::AudioListener>&) {})
