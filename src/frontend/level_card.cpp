/*
 * Fills a level button's texts once at start, then mirrors the button's state onto the lock icon
 * and the times text each frame. The best time and stars come from the settings store, the par
 * from the level's content file. Since the texts are not built again, a newer result shows only
 * when the card next starts.
 */
#include "frontend/level_card.h"

#include <algorithm>
#include <string>

#include "frontend/content_info.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

std::string LevelCard::TimesLine(int levelNumber) {
  const std::string n = std::to_string(levelNumber);
  const LevelInfo& info = LevelInfoOf(levelNumber);
  std::string par = info.parSeconds > 0 ? "PAR " + FormatLapTime(info.parSeconds) : "";
  const std::string bestKey = "bestTimeLevel" + n;
  // Without a stored best time the stars are not looked at; the line is the par alone, or empty
  // when there is none.
  if (!eng::Settings::HasKey(bestKey)) return par;
  std::string line = "BEST " + FormatLapTime(eng::Settings::GetFloat(bestKey));
  // The clamp limits a stray stored value to the three symbols drawn; 2 gives two filled stars and
  // one hollow.
  int stars = std::clamp(eng::Settings::GetInt("bestStarsLevel" + n), 0, 3);
  if (stars > 0) {
    line += "  ";
    for (int i = 0; i < 3; ++i) line += i < stars ? "\u2605" : "\u2606";
  }
  return par.empty() ? line : line + "\n" + par;
}

void LevelCard::Start() {
  if (eng::Text* t = nameText.Get()) t->text = LevelInfoOf(levelNumber).name;
  if (eng::Text* t = timesText.Get()) t->text = TimesLine(levelNumber);
  // Applies the lock state at once instead of leaving it to the first frame update.
  LateUpdate();
}

void LevelCard::LateUpdate() {
  // The grid opens buttons when its scene starts, and a video unlock reopens the scene:
  // following the button each frame keeps the lock icon right whichever starts first.
  auto* button = gameObject().GetComponent<eng::Button>();
  // A card whose object has no Button counts as unlocked.
  bool locked = button && !button->interactable;
  // Comparing first means the object is switched only when the state changes.
  if (eng::GameObject* lock = lockIcon.Get(); lock && lock->ActiveSelf() != locked) lock->SetActive(locked);
  if (eng::Text* t = timesText.Get(); t && t->Enabled() == locked) t->SetEnabled(!locked);
}

ENG_REGISTER_COMPONENT(LevelCard, [](eng::ClassBuilder<LevelCard>& c) {
  c.Field("levelNumber", &LevelCard::levelNumber)
      .Field("nameText", &LevelCard::nameText)
      .Field("timesText", &LevelCard::timesText)
      .Field("lockIcon", &LevelCard::lockIcon);
})
