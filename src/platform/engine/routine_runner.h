#pragma once
// Keeps the live routines and resumes those that are due, once per frame.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace eng {

class Component;

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine at once up to its first wait; returns kNoRoutine if it already ended.
  RoutineId Start(Component& owner, std::string name, Routine routine);
  void Stop(RoutineId id);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  /// Resumes every routine whose wait is over at these clock readings.
  void Step(double scaledNow, double unscaledNow);
  size_t LiveCount() const { return entries_.size(); }
  bool IsRunning(RoutineId id) const { return entries_.count(id) != 0; }

 private:
  struct Entry;
  struct Due {
    double due;
    uint64_t seq;
    RoutineId id;
    uint64_t serial;
    bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void Resume(Entry& e);
  void File(Entry& e);
  void Erase(RoutineId id);
  Entry* Live(RoutineId id, uint64_t serial);
  void StepHeap(std::vector<Due>& heap, double now, uint64_t seqLimit);

  std::unordered_map<RoutineId, std::unique_ptr<Entry>> entries_;
  std::unordered_multimap<const Component*, RoutineId> byOwner_;
  std::vector<Due> scaledHeap_, unscaledHeap_;
  std::vector<std::pair<RoutineId, uint64_t>> nextFrame_, until_;
  RoutineId nextId_ = 1;
  uint64_t seq_ = 0;
  double scaledNow_ = 0, unscaledNow_ = 0;
};

}  // namespace eng
