/*
 * Refreshes the level's on-screen figures every frame by reading them afresh from LevelRun and the
 * car's controller, so no other code has to report a change. The level line is written once, when
 * LevelDetails is first found. Notices run beside this: ShowNotice turns the object on and a call
 * scheduled by name turns it off.
 */
#include "gameplay/level_hud.h"

#include <algorithm>
#include <cmath>

#include "core/shared_selection.h"
#include "gameplay/best_times.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_details.h"
#include "gameplay/level_run.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/vehicle/car_controller.h"

namespace {

// Writes only on a change, so the calls made every frame leave an unchanged text alone.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get(); t && t->text != value) t->text = value;
}

}  // namespace

void LevelHud::Awake() {
  instance = this;
  if (notice) notice->SetActive(false);
}

// NaN and infinity are caught first because rounding them to an integer has no defined result.
// Reversing at -10 m/s shows 36.
int LevelHud::SpeedKmh(float metresPerSecond) {
  if (!std::isfinite(metresPerSecond)) return 0;
  return static_cast<int>(std::lround(std::abs(metresPerSecond) * 3.6f));
}

// Without details levelShown_ stays false, so Update tries again next frame.
void LevelHud::ShowLevel() {
  LevelDetails* details = LevelDetails::Instance();
  if (!details) return;
  levelShown_ = true;
  std::string line = eng::Str("LEVEL ", SharedSelection::LevelNumber());
  if (!details->levelName.empty()) line += "  " + details->levelName;
  SetText(levelTxt, line);
}

void LevelHud::Update() {
  if (!levelShown_) ShowLevel();
  LevelRun* run = LevelRun::instance.Get();
  if (run) {
    SetText(timeTxt, BestTimes::FormatTime(run->ElapsedSeconds()));
    const float share = run->CurrentShare();
    if (eng::RectTransform* fill = progressFill.Get()) fill->anchorMax.x = std::clamp(share, 0.0f, 1.0f);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.637 becomes 64.2 and shows 64%.
    SetText(progressTxt, eng::Str(static_cast<int>(share * 100 + 0.5f), "%"));
    SetText(savePointsTxt, run->SavePointCount() > 0
                               ? eng::Str("SAVE ", run->SavePointsPassed(), "/", run->SavePointCount())
                               : std::string());
  }
  GameManager* manager = GameManager::_instance.Get();
  eng::GameObject* car = manager ? manager->myPlayer.Get() : nullptr;
  if (auto* controller = car ? car->GetComponent<eng::CarController>() : nullptr)
    SetText(speedTxt, std::to_string(SpeedKmh(controller->ForwardSpeed())));
}

void LevelHud::ShowNotice(const std::string& text) {
  SetText(noticeTxt, text);
  if (!notice) return;
  notice->SetActive(true);
  // Drops the hide left by an earlier notice; otherwise a notice shown 2 s after another would
  // vanish after 0.5 s.
  CancelCalls("HideNotice");
  ScheduleCall("HideNotice", noticeSeconds);
}

void LevelHud::HideNotice() {
  if (notice) notice->SetActive(false);
}

ENG_REGISTER_COMPONENT(LevelHud, [](eng::ClassBuilder<LevelHud>& c) {
  c.Field("levelTxt", &LevelHud::levelTxt)
      .Field("timeTxt", &LevelHud::timeTxt)
      .Field("speedTxt", &LevelHud::speedTxt)
      .Field("progressFill", &LevelHud::progressFill)
      .Field("progressTxt", &LevelHud::progressTxt)
      .Field("savePointsTxt", &LevelHud::savePointsTxt)
      .Field("notice", &LevelHud::notice)
      .Field("noticeTxt", &LevelHud::noticeTxt)
      .Field("noticeSeconds", &LevelHud::noticeSeconds)
      .Method("HideNotice", &LevelHud::HideNotice);
})
