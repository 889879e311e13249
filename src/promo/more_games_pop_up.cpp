/*
 * Scales the popup in whenever it is enabled and routes its buttons by name: one closes it, the
 * other two open a configured link and report the click. Following a link leaves the popup open.
 */
#include "promo/more_games_pop_up.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/analytics.h"
#include "platform/tween/tween.h"
#include "promo/promo_links.h"

void MoreGamesPopUP::OnEnable() {
  // The starting scale keeps the current z and the tween is limited to X and Y, so depth is not
  // animated.
  eng::Tween::ScaleFrom(gameObject(), glm::vec3(0, 0, transform().LocalScale().z), 0.5f, eng::Axes::XY)
      .SetEase(eng::Ease::Spring);
}

void MoreGamesPopUP::OnButtonClick(const std::string& BtnName) {
  if (BtnName == "CloseBtn") {
    CloseMoreGamesPopup();
    return;
  }
  // An unknown name gives 0 and ends without an event.
  int which = BtnName == "MoreGamesBtn1" ? 1 : BtnName == "MoreGamesBtn2" ? 2 : 0;
  if (which == 0) return;
  if (VorlixXMLReader* r = promo::Reader("the more-games popup links"))
    promo::OpenLink(which == 1 ? r->MoreGamesImgLink1 : r->MoreGamesImgLink2);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "MoreGamesPopupClicked" + std::to_string(which) +
                                                                      eng::SceneManager::ActiveSceneName());
}

void MoreGamesPopUP::CloseMoreGamesPopup() { gameObject().SetActive(false); }

ENG_REGISTER_COMPONENT(MoreGamesPopUP, [](eng::ClassBuilder<MoreGamesPopUP>& c) {
  c.Method("OnButtonClick", &MoreGamesPopUP::OnButtonClick)
      .Method("CloseMoreGamesPopup", &MoreGamesPopUP::CloseMoreGamesPopup);
})
