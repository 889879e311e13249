// The game's own choices for the run: buttons click, and --level N --car K choose the
// level and car as the front end would, before GameScene loads.

#include "core/game_enums.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "wiring.h"

app::WireResult app::WireGame(eng::Engine&, const eng::RunOptions& options) {
  eng::Button::SetPressFeedback([] { eng::Audio::Play("click"); });
  if (options.level > 0) GameEnums::iselectedLevel = options.level;
  if (options.car > 0) GameEnums::iselectedCar = options.car;
  return std::nullopt;
}
