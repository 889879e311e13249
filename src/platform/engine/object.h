#pragma once
// Base of everything a handle can point at, and the handle itself.

#include <cassert>
#include <cstdint>
#include <memory>

namespace eng {

/// Base of GameObject and Component. Its life token expires when the object is deleted,
/// which is how every Ref learns that its target is gone.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() { ++deletions_; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<void> LifeToken() const { return life_; }
  /// Objects deleted so far. While it stays the same, every object a Ref found alive is
  /// still alive, so a pass over many handles can skip asking each one.
  static uint64_t Deletions() { return deletions_; }

 private:
  static inline uint64_t deletions_ = 0;
  std::shared_ptr<void> life_;
};

/// A non-owning handle that reads null once its target was deleted. Anything kept past a
/// call (static self-slots, scheduled calls, routines, tweens) holds one of these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = target->LifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
  /// A handle on an interface that an object implements: reads null once `owner`, the
  /// object behind `target`, is deleted.
  Ref(T* target, const Object& owner) : ptr_(target), life_(owner.LifeToken()) {}

  /// The target, or nullptr when there is none or it was deleted.
  T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced a dead or empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace eng
