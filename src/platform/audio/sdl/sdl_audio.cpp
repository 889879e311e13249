#include "platform/audio/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace eng {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr size_t kMaxVoices = 16;

// Appends a tone with an attack/decay envelope; shape 0 sine, 1 soft square.
void Tone(std::vector<float>& out, float startSec, float hz, float seconds, float gain, int shape = 0) {
  size_t start = static_cast<size_t>(startSec * SdlAudio::kRate);
  size_t n = static_cast<size_t>(seconds * SdlAudio::kRate);
  // Tones may overlap or leave gaps: the buffer grows with silence and samples are added to what
  // is already there.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / SdlAudio::kRate;
    // The 5 ms ramp avoids a click at the start. The decay scales with the length, so a tone ends
    // near exp(-6), about 0.25% of its gain.
    float env = std::min(1.0f, t / 0.005f) * std::exp(-t * 6.0f / seconds);
    float ph = kTwoPi * hz * t;
    float v = shape == 0 ? std::sin(ph) : std::tanh(3.0f * std::sin(ph)) * 0.6f;
    out[start + i] += v * env * gain;
  }
}

uint32_t NextNoise(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s;
}

}  // namespace

std::vector<float> SdlAudio::Synthesize(std::string_view sound) {
  std::vector<float> out;
  uint32_t seed = 12345;
  if (sound == "click") {
    Tone(out, 0, 1900, 0.035f, 0.35f);
    for (size_t i = 0; i < 200 && i < out.size(); ++i)
      out[i] += ((NextNoise(seed) >> 9) / 8388608.0f - 0.5f) * 0.25f * (1 - i / 200.0f);
  } else if (sound == "hammer") {
    // A falling low sine (the body of the thud) under a short burst of filtered noise.
    size_t n = static_cast<size_t>(0.45f * kRate);
    out.resize(n);
    float phase = 0, low = 0;
    for (size_t i = 0; i < n; ++i) {
      float t = float(i) / kRate;
      float hz = 40 + 80 * std::exp(-t * 18);
      // Phase is summed step by step because the pitch moves, from 120 Hz through about 53 Hz at
      // 0.1 s towards 40; sin(2 pi * hz * t) would distort the sweep.
      phase += kTwoPi * hz / kRate;
      float noise = (NextNoise(seed) >> 9) / 8388608.0f - 0.5f;
      low += (noise - low) * 0.08f;
      out[i] = std::sin(phase) * std::exp(-t * 7) * 0.8f + low * std::exp(-t * 30) * 1.6f;
    }
  } else if (sound == "finish") {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) Tone(out, i * 0.12f, notes[i], i == 3 ? 0.6f : 0.2f, 0.3f, 1);
    Tone(out, 0.36f, 1318.5f, 0.6f, 0.12f);
  } else if (sound == "unlock") {
    Tone(out, 0, 880, 0.25f, 0.3f);
    Tone(out, 0.1f, 1318.5f, 0.4f, 0.3f);
  } else if (sound == "fail") {
    Tone(out, 0, 392, 0.25f, 0.3f, 1);
    Tone(out, 0.22f, 311.1f, 0.25f, 0.3f, 1);
    Tone(out, 0.44f, 261.6f, 0.5f, 0.3f, 1);
  }
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
  return out;
}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Prepare() {
  if (prepared_) return;
  for (auto& name : Audio::Sounds()) sounds_.emplace_back(name, Synthesize(name));
  prepared_ = true;
}

void SdlAudio::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudio::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::Open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Prepare();
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The destructor relies on this to stop the callback before the buffers it reads are freed.
void SdlAudio::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

void SdlAudio::Play(std::string_view sound, float gain) {
  Prepare();
  gain = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
  if (gain <= 0) return;
  for (auto& [name, samples] : sounds_)
    if (name == sound) {
      Lock();
      if (voices_.size() >= kMaxVoices) {
        // The quietest voice gives way: a far hammer, rather than the thud next to the car.
        auto quietest = std::min_element(voices_.begin(), voices_.end(),
                                         [](const Voice& a, const Voice& b) { return a.gain < b.gain; });
        voices_.erase(quietest);
      }
      voices_.push_back({&samples, 0, gain});
      Unlock();
      return;
    }
}

void SdlAudio::SetMasterVolume(float volume) {
  Lock();
  volume_ = volume;
  Unlock();
}

float SdlAudio::EngineHz(float speedMps, float throttle) {
  // Idle near 48 Hz, rising quickest at the speeds the tracks are driven at (10..25 m/s) and
  // flattening out at the top like a geared engine; the throttle adds a little on top, so
  // pressing gas is heard before the car moves.
  float speed = std::max(std::isfinite(speedMps) ? speedMps : 0.0f, 0.0f);
  float t = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
  return 48.0f + 150.0f * (1.0f - std::exp(-speed / 20.0f)) + 14.0f * t;
}

void SdlAudio::SetEngine(bool running, float speedMps, float throttle) {
  float hz = EngineHz(speedMps, throttle);
  float t = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
  float share = std::clamp(speedMps / 40.0f, 0.0f, 1.0f);
  Lock();
  engineOn_ = running;
  engineTargetHz_ = hz;
  engineTargetGain_ = running ? 0.07f + 0.04f * t + 0.03f * share : 0.0f;
  Unlock();
}

void SdlAudio::SetMusic(bool on) {
  Lock();
  musicTargetGain_ = on ? 1.0f : 0.0f;
  Unlock();
}

void SdlAudio::SetPaused(bool paused) {
  Lock();
  paused_ = paused;
  if (paused) voices_.clear();
  Unlock();
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlAudio::Render(float* out, int frames) {
  Prepare();
  Lock();
  Mix(out, frames);
  Unlock();
}

void SdlAudio::MixEngine(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    engineGain_ += ((engineOn_ ? engineTargetGain_ : 0.0f) - engineGain_) * 0.0005f;
    engineHz_ += (engineTargetHz_ - engineHz_) * 0.0004f;
    if (engineGain_ <= 1e-4f) continue;
    enginePhase_ += engineHz_ / kRate;
    enginePhase_ -= std::floor(enginePhase_);
    engineSub_ += engineHz_ * 0.5f / kRate;
    engineSub_ -= std::floor(engineSub_);
    // A rounded sawtooth and a sub-octave give the low buzz of an engine.
    float saw = std::tanh(2.0f * (enginePhase_ * 2 - 1));
    float sub = std::sin(kTwoPi * engineSub_);
    out[i] += (saw * 0.6f + sub * 0.4f) * engineGain_;
  }
}

void SdlAudio::MixMusic(float* out, int frames) {
  // A soft loop of four chords (A minor, F, C, G), four seconds each: a pad of sines with a
  // slow swell under a quiet plucked arpeggio. Worked out per sample, so it costs no
  // memory and no start-up time.
  static constexpr double kChords[4][3] = {
      {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {130.81, 164.81, 196.00}, {196.00, 246.94, 293.66}};
  constexpr double kChordSeconds = 4.0, kStepSeconds = 0.25;
  const size_t loop = static_cast<size_t>(4 * kChordSeconds * kRate);
  for (int i = 0; i < frames; ++i) {
    musicGain_ += (musicTargetGain_ - musicGain_) * 0.00003f;
    if (musicGain_ < 1e-4f && musicTargetGain_ == 0) {
      musicPosition_ = 0;  // the next menu starts the loop from its beginning
      continue;
    }
    double t = double(musicPosition_) / kRate;
    int chord = static_cast<int>(t / kChordSeconds) % 4;
    double inChord = std::fmod(t, kChordSeconds) / kChordSeconds;
    double swell = std::sin(M_PI * inChord);
    double pad = 0;
    for (double f : kChords[chord]) pad += std::sin(2 * M_PI * f * t) + 0.25 * std::sin(4 * M_PI * f * t);
    double stepT = std::fmod(t, kStepSeconds);
    int step = static_cast<int>(t / kStepSeconds);
    double note = kChords[chord][step % 3] * 2;
    double pluck = std::sin(2 * M_PI * note * stepT) * std::exp(-stepT * 14) * std::min(1.0, stepT * 400);
    out[i] += static_cast<float>((pad * swell * 0.035 + pluck * 0.05) * musicGain_);
    if (++musicPosition_ >= loop) musicPosition_ = 0;
  }
}

void SdlAudio::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (paused_) return;
  for (auto& v : voices_) {
    const auto& s = *v.samples;
    for (int i = 0; i < frames && v.position < s.size(); ++i) out[i] += s[v.position++] * v.gain;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
  MixEngine(out, frames);
  MixMusic(out, frames);
  // Headroom for the bus, then a peak limiter: instant attack, a ~40 ms release, and a
  // ceiling below full scale, so however many sounds pile up no sample clips.
  constexpr float kBus = 0.7f, kRelease = 0.9995f;
  for (int i = 0; i < frames; ++i) {
    float x = out[i] * kBus * volume_;
    limiterEnvelope_ = std::max(std::abs(x), limiterEnvelope_ * kRelease);
    float gain = limiterEnvelope_ > kCeiling ? kCeiling / limiterEnvelope_ : 1.0f;
    out[i] = std::clamp(x * gain, -kCeiling, kCeiling);
  }
}

}  // namespace eng
