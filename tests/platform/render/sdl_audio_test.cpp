/*
 * Tests the synthesised sounds and the mixer by rendering samples into memory and measuring them.
 * Record pulls a stretch of the mix, which moves the mixer on by that time, and Peak and
 * CrossingsPerSecond reduce it to one number to compare. The order of Record calls on one SdlAudio
 * therefore matters: each continues where the last ended.
 */
#include "platform/audio/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SynthesisedSounds, EveryNamedSoundIsAudibleAndUnclipped) {
  for (const std::string& name : eng::Audio::Sounds()) {
    std::vector<float> s = eng::SdlAudio::Synthesize(name);
    // The length must lie between a hundredth of a second and three seconds.
    ASSERT_GT(s.size(), size_t(eng::SdlAudio::kRate / 100)) << name;
    ASSERT_LT(s.size(), size_t(eng::SdlAudio::kRate * 3)) << name;
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_LT(std::abs(s.back()), 0.05f) << name << " ends with a click";
  }
  EXPECT_TRUE(eng::SdlAudio::Synthesize("nothing").empty());
}

/// Seconds of the back end's mix, without a device.
std::vector<float> Record(eng::SdlAudio& audio, float seconds) {
  std::vector<float> out(size_t(seconds * eng::SdlAudio::kRate));
  // Renders in blocks of 1024 samples; the last block is cut to what is left, so Render stays
  // within the buffer.
  for (size_t at = 0; at < out.size(); at += 1024)
    audio.Render(out.data() + at, int(std::min<size_t>(1024, out.size() - at)));
  return out;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

/// Rising zero crossings a second over the last half of the recording: the engine's pitch.
float CrossingsPerSecond(const std::vector<float>& s) {
  int n = 0;
  // A cycle has one step from below zero to zero or above. Starting one past the middle keeps s[i
  // - 1] inside the measured half, and the first half is left out so the start-up does not count.
  for (size_t i = s.size() / 2 + 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n / (float(s.size() / 2) / eng::SdlAudio::kRate);
}

TEST(SdlAudioMix, APileOfThudsNeverClips) {
  eng::SdlAudio audio;
  for (int i = 0; i < 40; ++i) audio.Play("hammer", 1.0f);
  audio.SetEngine(true, 40, 1);
  audio.SetMusic(true);
  std::vector<float> mix = Record(audio, 1.0f);
  EXPECT_LE(Peak(mix), eng::SdlAudio::kCeiling + 1e-6f);
  EXPECT_GT(Peak(mix), 0.3f) << "the limiter turns it down, not off";
  EXPECT_EQ(std::count_if(mix.begin(), mix.end(), [](float v) { return std::abs(v) >= 1.0f; }), 0);
}

TEST(SdlAudioMix, AFarSoundIsQuieterAndTheVolumeMutesAll) {
  eng::SdlAudio near, far, muted;
  near.Play("hammer", 1.0f);
  far.Play("hammer", 0.2f);
  muted.Play("hammer", 1.0f);
  muted.SetMasterVolume(0);
  // Each sound has its own mixer, so neither limits the other and the peaks keep the ratio of the
  // two volumes.
  EXPECT_NEAR(Peak(Record(far, 0.5f)) / Peak(Record(near, 0.5f)), 0.2f, 0.02f);
  EXPECT_EQ(Peak(Record(muted, 0.5f)), 0.0f);
}

TEST(SdlAudioMix, TheEnginesPitchRisesWithSpeedAndItStopsWhenOff) {
  float last = 0;
  for (float speed : {0.0f, 10.0f, 25.0f, 40.0f}) {
    eng::SdlAudio audio;
    audio.SetEngine(true, speed, 0.5f);
    float pitch = CrossingsPerSecond(Record(audio, 3.0f));
    // Each speed must raise the pitch by more than a tenth; at the first, last is 0, so any
    // crossing will do.
    EXPECT_GT(pitch, last * 1.1f) << speed << " m/s";
    EXPECT_NEAR(pitch, eng::SdlAudio::EngineHz(speed, 0.5f), eng::SdlAudio::EngineHz(speed, 0.5f) * 0.15f)
        << speed << " m/s";
    last = pitch;
  }
  eng::SdlAudio audio;
  audio.SetEngine(true, 20, 1);
  // The engine has to run first, or there would be no sound to fade.
  Record(audio, 1.0f);
  audio.SetEngine(false, 20, 1);
  std::vector<float> tail = Record(audio, 1.5f);
  EXPECT_LT(Peak(tail, tail.size() - 4800), 0.001f) << "a stopped engine fades out";
}

TEST(SdlAudioMix, MenuMusicFadesInAndOut) {
  eng::SdlAudio audio;
  EXPECT_EQ(Peak(Record(audio, 0.5f)), 0.0f);
  audio.SetMusic(true);
  std::vector<float> on = Record(audio, 3.0f);
  EXPECT_LT(Peak(std::vector<float>(on.begin(), on.begin() + 480)), 0.02f) << "no jump at the start";
  // The second half is measured because the fade-in has had 1.5 s by then.
  EXPECT_GT(Peak(on, on.size() / 2), 0.03f);
  EXPECT_LT(Peak(on), 0.3f) << "soft, under the effects";
  audio.SetMusic(false);
  std::vector<float> off = Record(audio, 4.0f);
  EXPECT_LT(Peak(off, off.size() - 4800), 0.001f);
}

}  // namespace
