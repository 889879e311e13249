/*
 * Hands the fade to an alpha tween on this graphic, run with linear easing.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/alpha_tween.h"

namespace eng {

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
  AlphaTween::Start(this, alpha, seconds).SetEase(Ease::Linear).SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace eng
