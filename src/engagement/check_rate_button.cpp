/*
 * Compares the flag with 1 at each enabling and switches off its own object on a match.
 */
#include "engagement/check_rate_button.h"

#include "core/game_enums_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void CheckRateButton::OnEnable() {
  if (GameEnumsData::isRadeDone == 1) gameObject().SetActive(false);
}

ENG_REGISTER_COMPONENT(CheckRateButton, [](eng::ClassBuilder<CheckRateButton>&) {})
