#pragma once
// The desktop sound back end: an SDL audio device mixing synthesised sounds (UI click,
// hammer thud, finish jingle, unlock chime, fail tones) and the engine loop.

#include <SDL.h>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace eng {

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override;
  /// Opens the default output device; false (with a reason) when there is none.
  bool Open(std::string& error);
  void Close();

  void Play(std::string_view sound) override;
  void SetMasterVolume(float volume) override;
  void SetEngine(bool running, float speedMps) override;
  void SetPaused(bool paused) override;

  /// The synthesised samples of a named sound (mono floats at kRate), for tools and tests.
  static std::vector<float> Synthesize(std::string_view sound);
  static constexpr int kRate = 48000;

 private:
  struct Voice {
    const std::vector<float>* samples;
    size_t position;
  };
  static void Callback(void* self, Uint8* stream, int len);
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  std::vector<std::pair<std::string, std::vector<float>>> sounds_;
  std::vector<Voice> voices_;
  float volume_ = 1.0f;
  bool engineOn_ = false;
  float engineTargetHz_ = 0, engineHz_ = 0, engineGain_ = 0, enginePhase_ = 0, engineSub_ = 0;
  bool paused_ = false;
};

}  // namespace eng
