/*
 * Each entry raises the object's own count and one total shared by all counters, which lasts until
 * ResetTotal.
 */
#include "workloads/trigger_counter.h"

#include "platform/engine/registry.h"

namespace eng {

namespace {
uint64_t g_total = 0;
}

void TriggerCounter::OnTriggerEnter(GameObject&) {
  ++entries_;
  ++g_total;
}

uint64_t TriggerCounter::Total() { return g_total; }
void TriggerCounter::ResetTotal() { g_total = 0; }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::TriggerCounter, "TriggerCounter")
