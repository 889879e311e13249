#pragma once
// Counts the bodies that enter this object's trigger volume, over all counters of a run.

#include <cstdint>

#include "platform/engine/component.h"

namespace eng {

class TriggerCounter : public Component {
 public:
  void OnTriggerEnter(GameObject& other) override;
  int Entries() const { return entries_; }
  static uint64_t Total();
  static void ResetTotal();

 private:
  int entries_ = 0;
};

}  // namespace eng
