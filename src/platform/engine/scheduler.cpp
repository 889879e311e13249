/*
 * Runs component methods at set times from a heap with the earliest call in front. Cancelling only
 * marks an entry; RunDue discards it when reached, or Purge removes it earlier.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace eng {

void Scheduler::Schedule(Component& target, const MethodInfo& method, double dueSeconds) {
  // Only a pointer to method is stored, so it must outlive the call.
  heap_.push_back({dueSeconds, seq_++, Ref<Component>(&target), &target, &method, false});
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
  // The key can match a new component at a dead one's address; the target comparison rules that
  // out.
  for (auto& c : heap_)
    if (c.key == &target && c.method->name == method && c.target.Get() == &target) c.cancelled = true;
}

void Scheduler::CancelAll(const Component& target) {
  for (auto& c : heap_)
    if (c.key == &target && c.target.Get() == &target) c.cancelled = true;
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
  for (auto& c : heap_)
    if (!c.cancelled && c.key == &target && c.method->name == method && c.target.Get() == &target)
      return true;
  return false;
}

size_t Scheduler::RunDue(double scaledNow) {
  constexpr double kEpsilon = 1e-9;
  // Calls scheduled during this run get numbers from here on and wait for the next RunDue, so a
  // method that reschedules itself without delay cannot loop forever.
  uint64_t seqLimit = seq_;
  size_t ran = 0;
  while (!heap_.empty() && heap_.front().due <= scaledNow + kEpsilon &&
         heap_.front().seq < seqLimit) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    // Taken off the heap first, because the method may call Schedule and change heap_.
    Call call = std::move(heap_.back());
    heap_.pop_back();
    Component* target = call.target.Get();
    if (!target || call.cancelled) continue;
    ++ran;
    ++runCount_;
    call.method->call(*target, MethodArg{});
  }
  return ran;
}

void Scheduler::Purge() {
  auto dead = [](const Call& c) { return c.cancelled || !c.target; };
  heap_.erase(std::remove_if(heap_.begin(), heap_.end(), dead), heap_.end());
  // Erasing entries breaks the heap order, so it is rebuilt.
  std::make_heap(heap_.begin(), heap_.end(), std::greater<>());
}

}  // namespace eng
