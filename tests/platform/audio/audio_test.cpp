/*
 * Sends sound requests through the static Audio interface and checks what arrives at a recording
 * backend. The fixture installs that backend before each test and removes it afterwards, while one
 * test runs with none at all. The last test drives an EngineSound from an object's movement, frame
 * by frame.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include "platform/audio/engine_sound.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace {

struct RecordingBackend : eng::AudioBackend {
  std::vector<std::string> played;
  // Starts at -1, outside the valid range, so a value that was never delivered cannot pass for a
  // real one.
  float volume = -1;
  bool engine = false;
  float speed = -1;
  void Play(std::string_view s) override { played.emplace_back(s); }
  void SetMasterVolume(float v) override { volume = v; }
  void SetEngine(bool running, float mps) override {
    engine = running;
    speed = mps;
  }
  void SetPaused(bool) override {}
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Audio::SetBackend(&backend_); }
  // Audio holds a plain pointer to a fixture member, so it is cleared before that member is
  // destroyed.
  void TearDown() override { eng::Audio::SetBackend(nullptr); }
  eng::Engine engine_;
  RecordingBackend backend_;
};

TEST_F(AudioTest, VolumeIsClampedAndReachesTheBackend) {
  EXPECT_FLOAT_EQ(eng::Audio::Volume(), 1.0f);
  // NaN has its own case because every ordered comparison with it is false, so a clamp built on
  // comparisons alone can let it through.
  struct Case {
    float in, out;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
  for (auto& c : cases) {
    eng::Audio::SetVolume(c.in);
    EXPECT_FLOAT_EQ(eng::Audio::Volume(), c.out) << c.in;
    EXPECT_FLOAT_EQ(backend_.volume, c.out) << c.in;
  }
}

TEST_F(AudioTest, KnownSoundsPlayAndUnknownOnesWarn) {
  eng::LogCapture log;
  EXPECT_TRUE(eng::Audio::Play("click"));
  EXPECT_TRUE(eng::Audio::Play("hammer"));
  EXPECT_FALSE(eng::Audio::Play("kazoo"));
  EXPECT_TRUE(log.Contains("audio: no sound named 'kazoo'"));
  EXPECT_EQ(backend_.played, (std::vector<std::string>{"click", "hammer"}));
  ASSERT_EQ(eng::Audio::RecentRequests().size(), 2u);
  // With the two accepted above this makes 102 requests, but the history stays at 64.
  for (int i = 0; i < 100; ++i) eng::Audio::Play("finish");
  EXPECT_EQ(eng::Audio::RecentRequests().size(), 64u);
}

TEST(AudioHeadless, RequestsWithoutABackendAreHarmless) {
  eng::Engine engine;
  eng::Audio::SetVolume(0);
  EXPECT_TRUE(eng::Audio::Play("click"));
  EXPECT_FLOAT_EQ(eng::Audio::Volume(), 0.0f);
}

TEST_F(AudioTest, EngineSoundFollowsTheObjectsSpeed) {
  eng::GameObject* car = eng::GameObject::Create("Car");
  auto* sound = car->AddComponent<eng::EngineSound>();
  // No smoothing, so the reported speed is not held back by earlier frames.
  sound->smoothing = 0;
  EXPECT_TRUE(backend_.engine);
  for (int i = 0; i < 30; ++i) {
    car->transform().SetPosition(car->transform().Position() + glm::vec3(0, 0, 0.5f));
    engine_.StepFrames(1);
  }
  EXPECT_NEAR(eng::Audio::EngineSpeed(), 30.0f, 0.5f);  // 0.5 m a frame at 60 frames a second
  EXPECT_NEAR(backend_.speed, 30.0f, 0.5f);
  // A respawn jump is not a speed.
  car->transform().SetPosition({0, 0, 5000});
  // The car stood at z = 15, so 4985 m in one frame would read as 299,100 m/s if it were taken as
  // movement.
  engine_.StepFrames(1);
  EXPECT_LE(eng::Audio::EngineSpeed(), 150.0f);
  car->SetActive(false);
  EXPECT_FALSE(eng::Audio::EngineRunning());
  EXPECT_FALSE(backend_.engine);
}

}  // namespace
