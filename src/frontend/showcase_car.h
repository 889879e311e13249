#pragma once
// The menu's backdrop: the chosen car (the first one before any choice) stands on a podium
// that turns slowly. Only the look of the chosen car is shown; the others stay hidden.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class ShowcaseCar : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> looks;  ///< element 0 is car 1
  float degreesPerSecond = 12;                   ///< the podium's turn (this object's own)

  void Start() override;
  void Update() override;
  /// The car shown: the chosen one, else car 1; always within 1..looks.size() when there are looks.
  int ShownCar() const;
};
