#pragma once
// Sound requests and the global volume. Headless runs keep the requests (tests read
// them); the desktop runner installs a back end that plays them.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system.h"

namespace eng {

/// Plays what the Audio front asks for; installed by the runner, called on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// gain 0..1: the request's loudness before the global volume (distance fall-off).
  virtual void Play(std::string_view sound, float gain) = 0;
  /// 0 mutes everything at once, 1 is full.
  virtual void SetMasterVolume(float volume) = 0;
  /// The engine loop: running or silent, the car's speed in metres a second and its
  /// throttle 0..1 (pitch and loudness follow both).
  virtual void SetEngine(bool running, float speedMps, float throttle) = 0;
  /// The menus' music loop fades in (true) or out.
  virtual void SetMusic(bool on) = 0;
  /// The app went to the background (true) or came back.
  virtual void SetPaused(bool paused) = 0;
};

struct SoundRequest {
  std::string sound;
  uint64_t frame = 0;
  float gain = 1;  ///< after the distance fall-off, before the global volume
};

class Audio {
 public:
  /// The sounds there are: "click", "hammer", "finish", "unlock", "fail".
  static const std::vector<std::string>& Sounds();
  static bool IsKnownSound(std::string_view sound);

  /// The global volume, clamped to 0..1 (not-a-number mutes).
  static void SetVolume(float volume);
  static float Volume();
  /// Requests a one-shot sound; an unknown name logs a warning and plays nothing.
  static bool Play(std::string_view sound);
  /// A one-shot sound placed in the world: it falls off with its distance from the
  /// listener (the camera that carries an AudioListener), silent past kMaxDistanceM.
  static bool PlayAt(std::string_view sound, glm::vec3 worldPosition);
  /// Loudness 0..1 of a placed sound at this distance from the listener.
  static float DistanceGain(float distanceM);
  static constexpr float kFullGainDistanceM = 6.0f;
  static constexpr float kMaxDistanceM = 90.0f;
  /// Where the listener is this frame; until one is set, placed sounds play at full gain.
  static void SetListener(glm::vec3 worldPosition);
  /// The engine loop follows the driven car; running false silences it.
  static void SetEngineSound(bool running, float speedMps, float throttle = 0);
  static bool EngineRunning();
  static float EngineSpeed();
  static float EngineThrottle();
  /// The menus' music: on while a menu screen shows (fades, so a screen change keeps it going).
  static void SetMusic(bool on);
  static bool MusicOn();

  /// The latest requests of the current engine (at most 64), oldest first.
  static const std::vector<SoundRequest>& RecentRequests();

  /// The back end that plays the requests (nullptr: none, as in headless runs). Not owned;
  /// it must outlive its use or be unset first.
  static void SetBackend(AudioBackend* backend);
  static AudioBackend* Backend();
};

/// Per-engine state of the audio front.
class AudioSystem : public System {
 public:
  float volume = 1.0f;
  bool engineRunning = false;
  float engineSpeed = 0;
  float engineThrottle = 0;
  bool musicOn = false;
  bool hasListener = false;
  glm::vec3 listener{0};
  std::vector<SoundRequest> recent;
};

}  // namespace eng
