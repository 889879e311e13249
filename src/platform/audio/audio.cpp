/*
 * Checks and records sound requests and forwards them to a back end when one is set. Volume,
 * engine-loop state and recent requests belong to the current engine's AudioSystem, which State
 * adds on first use, while the back-end pointer is global and not tied to an engine.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {
namespace {

constexpr size_t kRecentLimit = 64;
AudioBackend* gBackend = nullptr;

AudioSystem& State() { return Engine::Current().GetOrAddSystem<AudioSystem>(); }

}  // namespace

const std::vector<std::string>& Audio::Sounds() {
  static const std::vector<std::string> names = {"click", "hammer", "finish", "unlock", "fail"};
  return names;
}

bool Audio::IsKnownSound(std::string_view sound) {
  for (auto& s : Sounds())
    if (s == sound) return true;
  return false;
}

void Audio::SetVolume(float volume) {
  // Not-a-number is tested first because its comparisons are false and clamp would pass it
  // through.
  float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  State().volume = v;
  if (gBackend) gBackend->SetMasterVolume(v);
}

float Audio::Volume() { return State().volume; }

bool Audio::Play(std::string_view sound) {
  if (!IsKnownSound(sound)) {
    Log::Warning(Str("audio: no sound named '", sound, "'"));
    return false;
  }
  AudioSystem& s = State();
  // Dropping the oldest entry keeps the list at 64; requests are recorded with or without a back
  // end.
  if (s.recent.size() >= kRecentLimit) s.recent.erase(s.recent.begin());
  s.recent.push_back({std::string(sound), Engine::Current().GetTime().Frames()});
  if (gBackend) gBackend->Play(sound);
  return true;
}

void Audio::SetEngineSound(bool running, float speedMps) {
  AudioSystem& s = State();
  s.engineRunning = running;
  s.engineSpeed = std::isfinite(speedMps) ? std::max(0.0f, speedMps) : 0.0f;
  if (gBackend) gBackend->SetEngine(running, s.engineSpeed);
}

bool Audio::EngineRunning() { return State().engineRunning; }
float Audio::EngineSpeed() { return State().engineSpeed; }
const std::vector<SoundRequest>& Audio::RecentRequests() { return State().recent; }

void Audio::SetBackend(AudioBackend* backend) {
  gBackend = backend;
  // A back end installed late has missed earlier calls, so it is given the current volume and
  // engine state. With no engine there is no state to send.
  if (gBackend && Engine::CurrentOrNull()) {
    gBackend->SetMasterVolume(Volume());
    gBackend->SetEngine(EngineRunning(), EngineSpeed());
  }
}

AudioBackend* Audio::Backend() { return gBackend; }

}  // namespace eng
