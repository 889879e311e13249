#pragma once
// Makes its object pulse: x and y scale swing to 1.1 and back once a second, without end.

#include "platform/engine/component.h"

class Pingpong : public eng::Component {
 public:
  void Start() override;
};
