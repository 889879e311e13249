/*
 * Runs a fade as a linear alpha tween on the graphic's own colour.
 */
#include "platform/ui/graphic.h"

#include "platform/tween/tween.h"

namespace eng {

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
  Tween::Alpha(this, alpha, seconds).SetEase(Ease::Linear).SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace eng
