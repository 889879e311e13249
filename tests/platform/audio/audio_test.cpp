/*
 * Checks the audio front end against a backend that only records what it is told, so no sound
 * device is needed. Requests come from direct eng::Audio calls or from sound components as the
 * engine is stepped, and the tests compare the state Audio reports with what reached the recorder.
 * The fixture puts the recorder in place before each test body and takes it out afterwards. One
 * test runs without a backend.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/engine_sound.h"
#include "platform/audio/scene_sound.h"
#include "platform/engine/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace {

// played and gains grow together, one entry for each Play. The numbers start at -1, which no test
// expects, so a value that was never sent cannot pass for a real 0.
struct RecordingBackend : eng::AudioBackend {
  std::vector<std::string> played;
  std::vector<float> gains;
  float volume = -1;
  bool engine = false;
  float speed = -1, throttle = -1;
  bool music = false;
  void Play(std::string_view s, float gain) override {
    played.emplace_back(s);
    gains.push_back(gain);
  }
  void SetMasterVolume(float v) override { volume = v; }
  void SetEngine(bool running, float mps, float t) override {
    engine = running;
    speed = mps;
    throttle = t;
  }
  void SetMusic(bool on) override { music = on; }
  void SetPaused(bool) override {}
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Audio::SetBackend(&backend_); }
  // backend_ is destroyed before engine_, so it has to be detached here; otherwise sounds stopped
  // while the engine goes down could still be sent to it.
  void TearDown() override { eng::Audio::SetBackend(nullptr); }
  eng::Engine engine_;
  RecordingBackend backend_;
};

TEST_F(AudioTest, VolumeIsClampedAndReachesTheBackend) {
  EXPECT_FLOAT_EQ(eng::Audio::Volume(), 1.0f);
  struct Case {
    // NAN compares false with both limits, so a clamp made of plain comparisons need not catch it;
    // it has to come out as 0.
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
  // With click and hammer that makes 102 accepted requests, of which 64 are kept. The unknown name
  // was not kept at all, as the size of 2 above shows.
  for (int i = 0; i < 100; ++i) eng::Audio::Play("finish");
  EXPECT_EQ(eng::Audio::RecentRequests().size(), 64u);
}

TEST(AudioHeadless, RequestsWithoutABackendAreHarmless) {
  eng::Engine engine;
  eng::Audio::SetVolume(0);
  // The result tells whether the name is known, not whether anything was heard.
  EXPECT_TRUE(eng::Audio::Play("click"));
  EXPECT_FLOAT_EQ(eng::Audio::Volume(), 0.0f);
}

TEST_F(AudioTest, EngineSoundFollowsTheObjectsSpeed) {
  eng::GameObject* car = eng::GameObject::Create("Car");
  auto* sound = car->AddComponent<eng::EngineSound>();
  // Without smoothing the reported speed is that of the last frame's movement and has no lag to
  // settle.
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
  // From z 15 to 5000 in a sixtieth of a second would be about 299,000 m/s; the reported speed has
  // to stay at or below 150.
  engine_.StepFrames(1);
  EXPECT_LE(eng::Audio::EngineSpeed(), 150.0f);
  // No frame runs after this, so switching the object off must itself stop the engine sound.
  car->SetActive(false);
  EXPECT_FALSE(eng::Audio::EngineRunning());
  EXPECT_FALSE(backend_.engine);
}

TEST_F(AudioTest, PlacedSoundsFallOffWithDistanceFromTheListener) {
  // Before any listener a placed sound plays as loud as a plain one.
  eng::Audio::PlayAt("hammer", {0, 0, 500});
  ASSERT_EQ(backend_.gains.size(), 1u);
  EXPECT_FLOAT_EQ(backend_.gains[0], 1.0f);

  eng::GameObject* camera = eng::GameObject::Create("Camera");
  camera->transform().SetPosition({10, 5, 0});
  camera->AddComponent<eng::AudioListener>();
  // One frame lets the listener take up the camera's position before any distance counts.
  engine_.StepFrames(1);
  struct Case {
    // The middle figures fit 6 / distance: 6 / 12 is 0.5 and 6 / 40 is 0.15. At 80 that would give
    // 0.075, more than the 0.04 allowed, so the gain has to drop faster towards the end, and it is
    // zero by 90.
    float distance, minGain, maxGain;
  } cases[] = {{0, 1, 1}, {6, 1, 1}, {12, 0.49f, 0.51f}, {40, 0.14f, 0.16f}, {80, 0.001f, 0.04f}, {90, 0, 0},
               {400, 0, 0}};
  for (const Case& c : cases) {
    float g = eng::Audio::DistanceGain(c.distance);
    EXPECT_GE(g, c.minGain) << c.distance;
    EXPECT_LE(g, c.maxGain) << c.distance;
  }
  // Starts above any gain, so the first comparison holds.
  float last = 2;
  for (float d = 0; d < 100; d += 0.5f) {
    EXPECT_LE(eng::Audio::DistanceGain(d), last) << "never louder further away, at " << d;
    last = eng::Audio::DistanceGain(d);
  }
  backend_.played.clear();
  backend_.gains.clear();
  // The camera is at {10, 5, 0}, so this is 12 m away and plays at half gain.
  eng::Audio::PlayAt("hammer", {10, 5, 12});
  eng::Audio::PlayAt("hammer", {10, 5, 300});  // out of earshot: kept as a request, not mixed
  ASSERT_EQ(backend_.gains.size(), 1u);
  EXPECT_NEAR(backend_.gains[0], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(eng::Audio::RecentRequests().back().gain, 0.0f);
}

TEST_F(AudioTest, TheEngineFallsSilentWhileTheTimeScaleIsZero) {
  eng::GameObject* car = eng::GameObject::Create("Car");
  auto* sound = car->AddComponent<eng::EngineSound>();
  sound->throttle = 0.8f;
  engine_.StepFrames(2);
  EXPECT_TRUE(backend_.engine);
  EXPECT_FLOAT_EQ(backend_.throttle, 0.8f);
  // The car stays active throughout, so the time scale alone has to silence the engine and bring
  // it back.
  eng::Time::SetTimeScale(0);
  engine_.StepFrames(1);
  EXPECT_FALSE(backend_.engine) << "paused: no engine under the pause page";
  eng::Time::SetTimeScale(1);
  engine_.StepFrames(1);
  EXPECT_TRUE(backend_.engine);
}

TEST_F(AudioTest, MenuMusicKeepsPlayingAcrossAScreenChangeInEitherOrder) {
  auto menu = [](const char* name) {
    eng::GameObject* o = eng::GameObject::Create(name);
    o->SetActive(false);  // set up as a scene file would, before it wakes
    o->AddComponent<eng::SceneSound>()->music = true;
    o->SetActive(true);
    return o;
  };
  eng::GameObject* a = menu("MenuA");
  EXPECT_TRUE(backend_.music);
  // Both screens now ask for music, so it may stop only when the last of them is switched off.
  eng::GameObject* b = menu("MenuB");
  a->SetActive(false);  // the old screen leaves after the new one came
  EXPECT_TRUE(backend_.music);
  b->SetActive(false);
  EXPECT_FALSE(backend_.music);
  EXPECT_FALSE(eng::Audio::MusicOn());
}

TEST_F(AudioTest, AScreenPlaysItsStartSoundOnce) {
  eng::GameObject* o = eng::GameObject::Create("LevelFail");
  o->AddComponent<eng::SceneSound>()->startSound = "fail";
  // Three frames, so a sound started again on each frame would be counted three times.
  engine_.StepFrames(3);
  EXPECT_EQ(std::count(backend_.played.begin(), backend_.played.end(), "fail"), 1);
}

}  // namespace
