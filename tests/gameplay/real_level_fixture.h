#pragma once
// The shipped level scene, loaded from the build list with its physics, for checks that
// need the real track: driving, falling, getting stuck.

#include <string>

#include "gameplay/game_manager.h"
#include "gameplay_fixture.h"
#include "platform/engine/app.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/services.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"

class RealLevelTest : public GameplayTest {
 protected:
  RealLevelTest() {
    eng::Services::Get().FakeSettings();
    std::string error;
    EXPECT_TRUE(engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) << error;
  }
  ~RealLevelTest() override {
    eng::Autopilot::SetAllEnabled(false);
    eng::Time::SetTimeScale(1);
  }

  /// Loads a build scene ("GameScene", "Level4", ...) and runs its first frame.
  void Load(const std::string& scene, int level = 0, int car = 1) {
    if (level > 0) GameEnums::iselectedLevel = level;
    GameEnums::iselectedCar = car;
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadNow(scene, &error)) << error;
    engine.StepFrames(1);
  }
  /// Steps until `done` holds or `seconds` of frames have run; false on time-out.
  template <class F>
  bool StepUntil(double seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine.StepFrames(1);
    }
    return done();
  }

  eng::GameObject* Car() const {
    GameManager* m = GameManager::_instance.Get();
    return m ? m->myPlayer.Get() : nullptr;
  }
  eng::CarController* Controller() const { return Car() ? Car()->GetComponent<eng::CarController>() : nullptr; }
  glm::vec3 CarPosition() const { return Car()->transform().Position(); }
  float Uprightness() const { return glm::dot(Car()->transform().Up(), glm::vec3(0, 1, 0)); }
  void Drive(float throttle, float steer) { Controller()->SetDriveOverride(throttle, steer); }
};
