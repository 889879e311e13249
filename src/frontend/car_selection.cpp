/*
 * Moves the object through a table of stops: a button press changes count, MoveToStop starts a
 * one-second glide to that entry, and the buttons are switched at the ends of the row.
 */
#include "frontend/car_selection.h"

#include <array>

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace {

constexpr std::array<glm::vec3, 5> kStops = {
    glm::vec3(13.0f, 0.0f, -11.0f), glm::vec3(27.0f, 0.0f, -8.5f), glm::vec3(41.0f, 0.0f, -6.5f),
    glm::vec3(57.8f, 0.57f, -6.5f), glm::vec3(75.0f, 1.0f, -9.58f),
};

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
  if (eng::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void CarSelection::Start() {
  SetShown(nextBtn, true);
  SetShown(prevBtn, false);
}

// Reads count, so both handlers change it first; false tells them to leave the buttons alone.
bool CarSelection::MoveToStop() {
  if (count < 0 || count >= static_cast<int>(kStops.size())) return false;
  eng::Tween::Move(gameObject(), kStops[count], 1.0f).SetEase(eng::Ease::OutExpo);
  return true;
}

void CarSelection::NextBtnClicked() {
  ++count;
  eng::Log::Info(eng::Str("showroom stop ", count));
  if (!MoveToStop()) return;
  // Buttons change only near the ends: going from 0 to 1 brings Previous back, and reaching 4, the
  // last stop, hides Next.
  if (count == 1) SetShown(prevBtn, true);
  if (count == 4) SetShown(nextBtn, false);
}

void CarSelection::PrevBtnClicked() {
  --count;
  eng::Log::Info(eng::Str("showroom stop ", count));
  if (!MoveToStop()) return;
  // The mirror of the Next case: 1 to 0 hides Previous, 4 to 3 brings Next back.
  if (count == 0) SetShown(prevBtn, false);
  if (count == 3) SetShown(nextBtn, true);
}

ENG_REGISTER_COMPONENT(CarSelection, [](eng::ClassBuilder<CarSelection>& c) {
  c.Field("nextBtn", &CarSelection::nextBtn)
      .Field("prevBtn", &CarSelection::prevBtn)
      .Field("count", &CarSelection::count)
      .Method("NextBtnClicked", &CarSelection::NextBtnClicked)
      .Method("PrevBtnClicked", &CarSelection::PrevBtnClicked);
})
