#pragma once
// The desktop sound back end: an SDL audio device mixing synthesised sounds (UI click,
// hammer thud, finish jingle, unlock chime, fail tones), the engine loop and the menus'
// music. The mix keeps headroom and ends in a limiter, so a pile of thuds never clips.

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

  void Play(std::string_view sound, float gain) override;
  void SetMasterVolume(float volume) override;
  void SetEngine(bool running, float speedMps, float throttle) override;
  void SetMusic(bool on) override;
  void SetPaused(bool paused) override;

  /// Mixes the next frames (mono, kRate) as the device would; without a device this is how
  /// tools and tests hear the back end.
  void Render(float* out, int frames);
  /// The engine loop's pitch for a speed and throttle.
  static float EngineHz(float speedMps, float throttle);
  /// The limiter's ceiling: no sample leaves the mix louder than this.
  static constexpr float kCeiling = 0.89f;

  /// The synthesised samples of a named sound (mono floats at kRate), for tools and tests.
  static std::vector<float> Synthesize(std::string_view sound);
  static constexpr int kRate = 48000;

 private:
  struct Voice {
    const std::vector<float>* samples;
    size_t position;
    float gain;
  };
  void Lock();
  void Unlock();
  void Prepare();
  void MixEngine(float* out, int frames);
  void MixMusic(float* out, int frames);
  static void Callback(void* self, Uint8* stream, int len);
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  std::vector<std::pair<std::string, std::vector<float>>> sounds_;
  std::vector<Voice> voices_;
  float volume_ = 1.0f;
  bool engineOn_ = false;
  float engineTargetHz_ = 0, engineHz_ = 0, engineGain_ = 0, engineTargetGain_ = 0, enginePhase_ = 0,
        engineSub_ = 0;
  std::vector<float> music_;
  size_t musicPosition_ = 0;
  float musicGain_ = 0, musicTargetGain_ = 0;
  float limiterEnvelope_ = 0;
  bool paused_ = false;
  bool prepared_ = false;
};

}  // namespace eng
