#pragma once
// Sound requests and the global volume. Headless runs keep the requests (tests read
// them); the desktop runner installs a back end that plays them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system.h"

namespace eng {

/// Plays what the Audio front asks for; installed by the runner, called on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(std::string_view sound) = 0;
  /// 0 mutes everything at once, 1 is full.
  virtual void SetMasterVolume(float volume) = 0;
  /// The engine loop: running or silent, and the car's speed in metres a second.
  virtual void SetEngine(bool running, float speedMps) = 0;
  /// The app went to the background (true) or came back.
  virtual void SetPaused(bool paused) = 0;
};

struct SoundRequest {
  std::string sound;
  uint64_t frame = 0;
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
  /// The engine loop follows the driven car; running false silences it.
  static void SetEngineSound(bool running, float speedMps);
  static bool EngineRunning();
  static float EngineSpeed();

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
  std::vector<SoundRequest> recent;
};

}  // namespace eng
