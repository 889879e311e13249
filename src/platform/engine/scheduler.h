#pragma once
// Scheduled calls: a registered method of a component, called by name after a delay.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace eng {

class Component;
struct MethodInfo;

class Scheduler {
 public:
  /// Queues method of target at scaled time dueSeconds. Calls with equal due times run in
  /// the order they were scheduled.
  void Schedule(Component& target, const MethodInfo& method, double dueSeconds);
  void Cancel(const Component& target, std::string_view method);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view method) const;
  /// Runs every call due at scaledNow that was scheduled before this step began.
  /// Returns the number of calls run.
  size_t RunDue(double scaledNow);
  /// Drops calls whose component is gone (after a scene closed).
  void Purge();
  size_t PendingCount() const { return heap_.size(); }
  uint64_t RunCount() const { return runCount_; }

 private:
  struct Call {
    double due;
    uint64_t seq;
    Ref<Component> target;
    const Component* key;
    const MethodInfo* method;
    bool cancelled;
    bool operator>(const Call& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::vector<Call> heap_;
  uint64_t seq_ = 0;
  uint64_t runCount_ = 0;
};

}  // namespace eng
