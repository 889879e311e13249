// Trigger events: the pairs of a trigger volume and a body that touch after a step, set
// against those of the step before; a pair that appears is an enter, one that goes an exit.

#include <algorithm>
#include <iterator>

#include "platform/physics/physics_internal.h"

namespace eng {

using namespace detail;

// Forgets the pairs of one trigger or one body without sending exits. A key holds the trigger's id
// in the upper 32 bits and the body's in the lower: trigger 3 with body 7 is 0x300000007. Erasing
// keeps the rest sorted, as DispatchTriggers needs.
void PhysicsWorld::Impl::DropOverlaps(uint32_t id, bool trigger) {
  std::erase_if(overlaps, [&](uint64_t k) { return trigger ? (k >> 32) == id : (k & 0xffffffffu) == id; });
}

namespace {

void SendTrigger(GameObject& target, GameObject& other, bool enter) {
  if (!target.ActiveInHierarchy() || target.IsDestroyRequested()) return;
  // Handlers may destroy components or change the list, so the walk uses a copy of references and
  // checks each one again before its call.
  std::vector<Ref<Component>> list;
  list.reserve(target.Components().size());
  for (auto& c : target.Components()) list.emplace_back(c.get());
  Ref<GameObject> otherRef(&other);
  for (auto& ref : list) {
    Component* c = ref.Get();
    GameObject* o = otherRef.Get();
    if (!c || !o || !c->IsAwake() || !target.ActiveInHierarchy()) continue;
    if (enter) c->OnTriggerEnter(*o);
    else c->OnTriggerExit(*o);
  }
}

}  // namespace

void PhysicsWorld::DispatchTriggers() {
  std::vector<uint64_t> now;
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    // Bullet may store the pair either way round; from here on a is the trigger.
    if (IsTrigger(b)) std::swap(a, b);
    if (!IsTrigger(a) || a->getUserIndex() != kKindCollider || b->getUserIndex() != kKindBody) continue;
    bool touching = false;
    // A manifold can exist while only the bounding boxes overlap, so a touch needs a contact with
    // negative distance, which is real penetration.
    for (int k = 0; k < m->getNumContacts() && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() < 0;
    if (!touching) continue;
    auto* ts = static_cast<ColliderSlot*>(a->getUserPointer());
    auto* bs = static_cast<BodySlot*>(b->getUserPointer());
    now.push_back((uint64_t(ts->id) << 32) | bs->id);
  }
  std::sort(now.begin(), now.end());
  // set_difference needs sorted input, and a key left in twice would send two enters.
  now.erase(std::unique(now.begin(), now.end()), now.end());

  struct Event {
    Ref<GameObject> trigger, body;
    bool enter;
  };
  std::vector<Event> events;
  auto collect = [&](uint64_t key, bool enter) {
    ColliderSlot* ts = impl_->colliders.Find(uint32_t(key >> 32));
    BodySlot* bs = impl_->bodies.Find(uint32_t(key & 0xffffffffu));
    if (!ts || !bs || !ts->collider || !bs->rigidbody) return;
    events.push_back({&ts->collider->gameObject(), &bs->rigidbody->gameObject(), enter});
  };
  const auto& before = impl_->overlaps;
  std::vector<uint64_t> diff;
  // With pairs {A, B} before and {B, C} now, A exits, C enters and B sends nothing. Exits are
  // collected first and so sent first.
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(diff));
  for (uint64_t k : diff) collect(k, false);
  diff.clear();
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(diff));
  for (uint64_t k : diff) collect(k, true);
  // Only now may the old list go, since `before` refers to it.
  impl_->overlaps = std::move(now);

  // Handlers may switch volumes off or move objects: the pair list is settled first.
  for (Event& e : events) {
    if (e.enter) ++triggerEnters_;
    GameObject* t = e.trigger.Get();
    GameObject* b = e.body.Get();
    if (!t || !b) continue;
    SendTrigger(*t, *b, e.enter);
    // Both are looked up again because the trigger's handlers may have destroyed either object.
    if ((t = e.trigger.Get()) && (b = e.body.Get())) SendTrigger(*b, *t, e.enter);
  }
}

}  // namespace eng
