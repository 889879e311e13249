/*
 * Runs coroutine routines and wakes them when their wait is over. An awaiter's await_suspend
 * records the kind of wait and the handle to continue in the entry's RoutineWait; once control is
 * back in Resume, File puts the entry's id into the heap or list for that kind. Step takes items
 * out again, checks them through Live and resumes their entries. Queue items carry an id and
 * serial instead of a pointer, so erasing an entry needs no search of the queues.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

struct RoutineRunner::Entry {
  RoutineId id;
  Ref<Component> owner;
  // Key into byOwner_, kept apart from owner because Erase still needs it once the reference no
  // longer yields a component. It is only compared, not dereferenced.
  const Component* ownerKey;
  std::string name;
  Routine root;
  RoutineWait wait;
  uint64_t serial = 0;  // bumped each time the routine is filed, so stale queue items are skipped
  bool running = false;
  bool stopped = false;
};

namespace {

// Nested routines inherit the root's wait pointer, so h may be an inner frame. Storing it as
// resumePoint lets Resume continue there directly instead of at the root.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double due) {
  RoutineWait* w = h.promise().wait;
  assert(w && "a routine awaited outside the routine runner");
  w->kind = kind;
  w->due = due;
  w->resumePoint = h;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) {
  SetWait(h, RoutineWait::Kind::Seconds, Engine::Current().GetTime().ScaledTime() + seconds);
}
void WaitUnscaledSeconds::await_suspend(Routine::Handle h) {
  SetWait(h, RoutineWait::Kind::UnscaledSeconds,
          Engine::Current().GetTime().UnscaledTime() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) { SetWait(h, RoutineWait::Kind::NextFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) {
  SetWait(h, RoutineWait::Kind::Until, 0);
  h.promise().wait->until = std::move(condition);
}

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() = default;

RoutineId RoutineRunner::Start(Component& owner, std::string name, Routine routine) {
  if (!routine.IsValid() || routine.IsDone()) return kNoRoutine;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = Ref<Component>(&owner);
  e->ownerKey = &owner;
  e->name = std::move(name);
  e->root = std::move(routine);
  // The promise keeps this address for the routine's whole life, which is why entries are held by
  // unique_ptr: a rehash of entries_ does not move them.
  e->root.GetHandle().promise().wait = &e->wait;
  e->wait.resumePoint = e->root.GetHandle();
  Entry& ref = *e;
  RoutineId id = e->id;
  entries_.emplace(id, std::move(e));
  byOwner_.emplace(&owner, id);
  Resume(ref);
  // Resume may have erased the entry already, so from here on only the copied id is used, not ref.
  return IsRunning(id) ? id : kNoRoutine;
}

// Runs the routine to its next wait, then either files or erases it. The entry may be destroyed on
// return, so callers must not use it afterwards.
void RoutineRunner::Resume(Entry& e) {
  RoutineId id = e.id;
  e.running = true;
  // Cleared so that a kind still None after the resume shows that no new wait was recorded.
  e.wait.kind = RoutineWait::Kind::None;
  std::coroutine_handle<> point = e.wait.resumePoint;
  point.resume();
  e.running = false;
  auto& promise = e.root.GetHandle().promise();
  // An exception from a nested routine is rethrown in its parent by await_resume, so only one that
  // escapes the root arrives here.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Log::Error(Str("routine '", e.name, "' ended by an exception: ", ex.what()));
    } catch (...) {
      Log::Error(Str("routine '", e.name, "' ended by an exception"));
    }
    promise.error = nullptr;
    e.stopped = true;
  }
  if (e.stopped || e.root.IsDone() || e.wait.kind == RoutineWait::Kind::None) {
    Erase(id);
    return;
  }
  File(e);
}

void RoutineRunner::File(Entry& e) {
  ++e.serial;
  switch (e.wait.kind) {
    case RoutineWait::Kind::Seconds:
      // The sequence number breaks ties: of two waits due at 5.0 with seq 3 and 4, the one filed
      // first is resumed first.
      scaledHeap_.push_back({e.wait.due, seq_++, e.id, e.serial});
      std::push_heap(scaledHeap_.begin(), scaledHeap_.end(), std::greater<>());
      break;
    case RoutineWait::Kind::UnscaledSeconds:
      unscaledHeap_.push_back({e.wait.due, seq_++, e.id, e.serial});
      std::push_heap(unscaledHeap_.begin(), unscaledHeap_.end(), std::greater<>());
      break;
    case RoutineWait::Kind::NextFrame: nextFrame_.emplace_back(e.id, e.serial); break;
    case RoutineWait::Kind::Until: until_.emplace_back(e.id, e.serial); break;
    case RoutineWait::Kind::None: break;
  }
}

void RoutineRunner::Erase(RoutineId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // Destroying a coroutine frame that is still executing is undefined behaviour, so a routine that
  // stops itself is only marked here.
  if (it->second->running) {
    it->second->stopped = true;  // destroyed when its resume returns
    return;
  }
  auto range = byOwner_.equal_range(it->second->ownerKey);
  for (auto o = range.first; o != range.second; ++o)
    if (o->second == id) {
      byOwner_.erase(o);
      break;
    }
  // Move the entry out first: destroying the frame may run destructors that stop others.
  std::unique_ptr<Entry> doomed = std::move(it->second);
  entries_.erase(it);
}

// Turns a queue item back into its entry, or nullptr if the routine was erased, filed again since,
// or stopped. A routine whose owner is gone is erased here, when its item comes up.
RoutineRunner::Entry* RoutineRunner::Live(RoutineId id, uint64_t serial) {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second->serial != serial || it->second->stopped) return nullptr;
  if (!it->second->owner) {
    Erase(id);
    return nullptr;
  }
  return it->second.get();
}

void RoutineRunner::Stop(RoutineId id) { Erase(id); }

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
  // Ids are copied first because Erase removes from byOwner_ and would invalidate the iterators.
  // An id that has vanished by its turn is ignored by Erase.
  std::vector<RoutineId> ids;
  auto range = byOwner_.equal_range(&owner);
  for (auto it = range.first; it != range.second; ++it)
    if (entries_.at(it->second)->name == name) ids.push_back(it->second);
  for (RoutineId id : ids) Erase(id);
}

void RoutineRunner::StopAll(const Component& owner) {
  std::vector<RoutineId> ids;
  auto range = byOwner_.equal_range(&owner);
  for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second);
  for (RoutineId id : ids) Erase(id);
}

void RoutineRunner::StepHeap(std::vector<Due>& heap, double now, uint64_t seqLimit) {
  constexpr double kEpsilon = 1e-9;
  // The tolerance absorbs rounding: a due time of 0.1 + 0.2 counts as reached at 0.3. The seq
  // check ends the loop at a wait filed during this step, so a routine looping on WaitSeconds(0)
  // advances once per step instead of spinning forever.
  while (!heap.empty() && heap.front().due <= now + kEpsilon && heap.front().seq < seqLimit) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    Due d = heap.back();
    heap.pop_back();
    if (Entry* e = Live(d.id, d.serial)) Resume(*e);
  }
}

void RoutineRunner::Step(double scaledNow, double unscaledNow) {
  scaledNow_ = scaledNow;
  unscaledNow_ = unscaledNow;
  // Waits filed during this step belong to the next frame.
  uint64_t seqLimit = seq_;
  StepHeap(scaledHeap_, scaledNow, seqLimit);
  StepHeap(unscaledHeap_, unscaledNow, seqLimit);

  // Moved out because routines resumed below may append to nextFrame_, which would invalidate the
  // loop's iterators and could keep it from ending.
  auto frame = std::move(nextFrame_);
  nextFrame_.clear();
  for (auto [id, serial] : frame)
    if (Entry* e = Live(id, serial)) Resume(*e);

  auto waiting = std::move(until_);
  until_.clear();
  for (auto [id, serial] : waiting) {
    Entry* e = Live(id, serial);
    if (!e) continue;
    bool ready = false;
    try {
      ready = e->wait.until();
    } catch (...) {
      Log::Error(Str("routine '", e->name, "' condition threw; routine stopped"));
      Erase(id);
      continue;
    }
    if (ready)
      Resume(*e);
    else
      until_.emplace_back(id, serial);
  }
}

}  // namespace eng
