/*
 * Checks and cleans sound requests, stores them in the current engine's AudioSystem and passes
 * them on to the back end if one is set. Setters write the state first and then forward the
 * cleaned value, so the state stays right without a back end and can be replayed to one set later.
 * One-shot sounds all go through Request.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {
namespace {

constexpr size_t kRecentLimit = 64;
// Shared by all engines, unlike the state, which belongs to the current one.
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
  // Comparisons with not-a-number are false, so clamp alone would let it through.
  float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  State().volume = v;
  if (gBackend) gBackend->SetMasterVolume(v);
}

float Audio::Volume() { return State().volume; }

namespace {
bool Request(std::string_view sound, float gain) {
  if (!Audio::IsKnownSound(sound)) {
    Log::Warning(Str("audio: no sound named '", sound, "'"));
    return false;
  }
  AudioSystem& s = State();
  // Drops the oldest entry to make room, which keeps the list in order.
  if (s.recent.size() >= kRecentLimit) s.recent.erase(s.recent.begin());
  // Recorded even at zero gain, so a request out of earshot still shows in the list.
  s.recent.push_back({std::string(sound), Engine::Current().GetTime().Frames(), gain});
  // Out of earshot: nothing to mix, and no voice taken from a sound that can be heard.
  if (gBackend && gain > 0) gBackend->Play(sound, gain);
  return true;
}
}  // namespace

bool Audio::Play(std::string_view sound) { return Request(sound, 1.0f); }

// At 12 m the gain is 6 / 12 = 0.5. At 75 m it is 6 / 75 = 0.08, halved to 0.04 because the fade
// runs from 60 to 90 m.
float Audio::DistanceGain(float distanceM) {
  if (!std::isfinite(distanceM)) return 0;
  float d = std::max(distanceM, kFullGainDistanceM);
  if (d >= kMaxDistanceM) return 0;
  // Inverse distance, faded to nothing over the last third so sounds do not pop off.
  float gain = kFullGainDistanceM / d;
  float fadeStart = kMaxDistanceM * (2.0f / 3.0f);
  if (d > fadeStart) gain *= 1.0f - (d - fadeStart) / (kMaxDistanceM - fadeStart);
  return std::clamp(gain, 0.0f, 1.0f);
}

bool Audio::PlayAt(std::string_view sound, glm::vec3 worldPosition) {
  AudioSystem& s = State();
  float gain = s.hasListener ? DistanceGain(glm::length(worldPosition - s.listener)) : 1.0f;
  return Request(sound, gain);
}

void Audio::SetListener(glm::vec3 worldPosition) {
  AudioSystem& s = State();
  s.listener = worldPosition;
  s.hasListener = true;
}

void Audio::SetEngineSound(bool running, float speedMps, float throttle) {
  AudioSystem& s = State();
  s.engineRunning = running;
  // A speed that is not finite counts as standing still, and so does reversing.
  s.engineSpeed = std::isfinite(speedMps) ? std::max(0.0f, speedMps) : 0.0f;
  s.engineThrottle = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
  if (gBackend) gBackend->SetEngine(running, s.engineSpeed, s.engineThrottle);
}

float Audio::EngineThrottle() { return State().engineThrottle; }

void Audio::SetMusic(bool on) {
  State().musicOn = on;
  if (gBackend) gBackend->SetMusic(on);
}

bool Audio::MusicOn() { return State().musicOn; }

bool Audio::EngineRunning() { return State().engineRunning; }
float Audio::EngineSpeed() { return State().engineSpeed; }
const std::vector<SoundRequest>& Audio::RecentRequests() { return State().recent; }

void Audio::SetBackend(AudioBackend* backend) {
  gBackend = backend;
  // Brings a new back end up to the current levels; without an engine there is no state to read.
  if (gBackend && Engine::CurrentOrNull()) {
    gBackend->SetMasterVolume(Volume());
    gBackend->SetEngine(EngineRunning(), EngineSpeed(), EngineThrottle());
    gBackend->SetMusic(MusicOn());
  }
}

AudioBackend* Audio::Backend() { return gBackend; }

}  // namespace eng
