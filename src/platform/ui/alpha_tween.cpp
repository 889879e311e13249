/*
 * Fades a graphic by giving the generic value tween a reader and a writer for its colour alpha;
 * their static casts hold because Start passes only a Graphic.
 */
#include "platform/ui/alpha_tween.h"

#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace eng {
namespace {

float ReadAlpha(const Component& c) { return static_cast<const Graphic&>(c).color.a; }
void WriteAlpha(Component& c, float a) { static_cast<Graphic&>(c).color.a = a; }

}  // namespace

TweenHandle AlphaTween::Start(Graphic* graphic, float to, float seconds) {
  if (!graphic) {
    Log::Warning("tween: Alpha without a target image");
    return {};
  }
  return Tween::Value(graphic, TweenValue{ReadAlpha, WriteAlpha}, to, seconds);
}

}  // namespace eng
