#pragma once
// Starts the second analytics SDK: a dependency check that completes on its own, after
// which the SDK's collection is switched on whatever the outcome.

#include "platform/engine/component.h"

class AnalyticsBoot : public eng::Component {
 public:
  void Start() override;
};
