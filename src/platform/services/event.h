#pragma once
// A list of handlers raised by an outside service (ad network events). Handlers may be
// tied to a component: they are skipped once it is gone.

#include <functional>
#include <vector>

#include "platform/engine/object.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Returns an id for Unsubscribe.
  int Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }
  /// The handler runs only while owner is alive.
  int Subscribe(const Object& owner, Handler handler) {
    return Add(std::move(handler), owner.LifeToken(), true);
  }
  Event& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }

  /// Calls every live handler; handlers added meanwhile wait for the next raise.
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& e : copy)
      if (!e.owned || !e.owner.expired()) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
    std::weak_ptr<void> owner;
    bool owned;
  };
  int Add(Handler h, std::weak_ptr<void> owner, bool owned) {
    handlers_.push_back({++nextId_, std::move(h), std::move(owner), owned});
    return nextId_;
  }
  std::vector<Entry> handlers_;
  int nextId_ = 0;
};

}  // namespace eng
