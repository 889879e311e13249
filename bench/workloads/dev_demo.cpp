// A small component for the dev demo scene: it shows scheduled calls, routine waits and
// a time-scale freeze in the log, so the loop can be checked by eye and by tests.

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

namespace {

class DevDemo : public eng::Component {
 public:
  float freezeAt = 2.0f;
  float freezeForSeconds = 1.0f;

  void Start() override {
    eng::Log::Info("demo: started");
    ScheduleCall("Tick", 0.5f);
    ScheduleCall("Tick", 1.0f);
    ScheduleCall("Freeze", freezeAt);
    StartRoutine("Waits", Waits());
  }

  void Tick() { eng::Log::Info(eng::Str("demo: scheduled call at scaled ", Scaled())); }

  void Freeze() {
    eng::Log::Info(eng::Str("demo: time scale 0 at scaled ", Scaled()));
    eng::Time::SetTimeScale(0);
    StartRoutine("Thaw", Thaw());
  }

 private:
  static std::string Scaled() {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", eng::Time::TimeSeconds());
    return b;
  }
  eng::Routine Waits() {
    for (int i = 1; i <= 4; ++i) {
      co_await eng::WaitSeconds(1.0);
      eng::Log::Info(eng::Str("demo: routine waited ", i, " s of scaled time (scaled ", Scaled(), ")"));
    }
  }
  eng::Routine Thaw() {
    co_await eng::WaitUnscaledSeconds(freezeForSeconds);
    eng::Time::SetTimeScale(1);
    eng::Log::Info(eng::Str("demo: time scale 1 again at scaled ", Scaled()));
  }
};

}  // namespace

ENG_REGISTER_COMPONENT(DevDemo, [](eng::ClassBuilder<DevDemo>& c) {
  c.Field("freezeAt", &DevDemo::freezeAt)
      .Field("freezeForSeconds", &DevDemo::freezeForSeconds)
      .Method("Tick", &DevDemo::Tick)
      .Method("Freeze", &DevDemo::Freeze);
})
