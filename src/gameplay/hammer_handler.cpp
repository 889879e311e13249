#include "gameplay/hammer_handler.h"

#include "gameplay/obstacle_delay.h"
#include "platform/audio/audio.h"
#include "platform/engine/registry.h"

void HammerHandler::Awake() {
  // The own animator wins; a scene may instead point the field at a child's.
  if (auto* own = gameObject().GetComponent<eng::Animator>()) thisAnim = own;
  if (thisAnim) thisAnim->SetEnabled(false);
}

void HammerHandler::Start() {
  enableAfter = gameplay::DrawObstacleDelay();
  gameplay::ScheduleOrCall(*this, "EnableAnimator", enableAfter);
}

void HammerHandler::EnableAnimator() {
  if (thisAnim) thisAnim->SetEnabled(true);
}

void HammerHandler::EnableDustParticle() {
  // The dust comes up as the head strikes the deck: the moment of the thud.
  eng::Audio::PlayAt("hammer", transform().Position());
  if (dustParticle) dustParticle->SetActive(true);
}

void HammerHandler::DisableDustParticle() {
  if (dustParticle) dustParticle->SetActive(false);
}

ENG_REGISTER_COMPONENT(HammerHandler, [](eng::ClassBuilder<HammerHandler>& c) {
  c.Field("dustParticle", &HammerHandler::dustParticle)
      .Field("thisAnim", &HammerHandler::thisAnim)
      .Field("enableAfter", &HammerHandler::enableAfter)
      .Method("EnableAnimator", &HammerHandler::EnableAnimator)
      .Method("EnableDustParticle", &HammerHandler::EnableDustParticle)
      .Method("DisableDustParticle", &HammerHandler::DisableDustParticle);
})
