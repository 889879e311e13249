/*
 * Synthesises the named sounds and checks their length, loudness and last sample.
 */
#include "platform/audio/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SynthesisedSounds, EveryNamedSoundIsAudibleAndUnclipped) {
  for (const std::string& name : eng::Audio::Sounds()) {
    std::vector<float> s = eng::SdlAudio::Synthesize(name);
    ASSERT_GT(s.size(), size_t(eng::SdlAudio::kRate / 100)) << name;
    ASSERT_LT(s.size(), size_t(eng::SdlAudio::kRate * 3)) << name;
    float peak = 0;
    for (float v : s) {
      // Tested per sample because std::max would hide a NaN: peak < NaN is false, so the old peak
      // would stay.
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_LT(std::abs(s.back()), 0.05f) << name << " ends with a click";
  }
  // An unknown name gives an empty buffer, not a substitute sound.
  EXPECT_TRUE(eng::SdlAudio::Synthesize("nothing").empty());
}

}  // namespace
