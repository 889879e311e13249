#pragma once
// The showroom's card about the car in view: its name, a one-line character and bars for
// top speed, grip and weight, scaled against the strongest car of the line-up. It follows
// the showroom's car index, so Next and Previous update it without being told.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
class RectTransform;
}

class CarInfoPanel : public eng::Component {
 public:
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> characterText;
  /// Fills whose right anchor is set to the share (0..1) of the stat they show.
  eng::Ref<eng::RectTransform> speedBar;
  eng::Ref<eng::RectTransform> gripBar;
  eng::Ref<eng::RectTransform> weightBar;

  void Start() override;
  void LateUpdate() override;

  /// Shares of car k (1-based) against the line-up's best: speed, grip, weight in 0.1..1.
  static bool Shares(int carNumber, float& speed, float& grip, float& weight);

 private:
  void Show(int carNumber);
  int shown_ = 0;
};
