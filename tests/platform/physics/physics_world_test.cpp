/*
 * Steps a real engine with boxes, bodies and triggers and checks where things end up, what rays
 * hit and which trigger events arrive. A box without a rigidbody acts as a static piece, and one
 * with a rigidbody is dynamic until made kinematic. Tests move objects through their transforms
 * and then step frames, so they cover the path from transform to simulation and back. Several
 * place pieces far from any dynamic body, where they must still behave exactly.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {
namespace {

// Records the trigger events a component receives.
class TriggerSpy : public Component {
 public:
  // Events are kept as text in arrival order, so comparing the whole list catches repeated,
  // missing and swapped events at once.
  std::vector<std::string> log;
  void OnTriggerEnter(GameObject& other) override { log.push_back("enter " + other.Name()); }
  void OnTriggerExit(GameObject& other) override { log.push_back("exit " + other.Name()); }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The position is the centre of the box. Size and trigger flag are set after the component has
  // been added, so Refresh has to come last.
  GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(pos);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    c->Refresh();
    return o;
  }
  Rigidbody* Body(GameObject* o, float mass = 1) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  Engine engine;
};

TEST_F(PhysicsWorldTest, DynamicBoxFallsAndRestsOnStaticFloor) {
  // The centre is at -0.5 and the height is 1, so the top lies at y = 0 and a unit crate rests
  // with its centre at 0.5.
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Body(crate);
  engine.StepSeconds(0.5);
  EXPECT_LT(crate->transform().Position().y, 2.5f);
  engine.StepSeconds(3);
  EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(crate->GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicBodyHangsUntilMadeDynamic) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* car = Box("Car", {0, 5, 0}, {1, 1, 1});
  Rigidbody* rb = Body(car);
  rb->SetKinematic(true);
  engine.StepSeconds(1);
  EXPECT_FLOAT_EQ(car->transform().Position().y, 5.0f);
  // The car has hung still for a second and gets no push, so the switch alone must set it falling.
  rb->SetKinematic(false);
  engine.StepSeconds(0.3);
  EXPECT_LT(car->transform().Position().y, 4.8f);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroStopsTheSimulation) {
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Body(crate);
  engine.GetTime().SetScale(0);
  engine.StepSeconds(1);
  EXPECT_FLOAT_EQ(crate->transform().Position().y, 3.0f);
}

TEST_F(PhysicsWorldTest, TeleportingADynamicBodyMovesIt) {
  Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  engine.StepSeconds(0.5);
  // If this write did not reach the body, the following steps would put the crate back near x = 0.
  crate->transform().SetPosition({40, 0.5f, 10});
  engine.StepSeconds(0.5);
  EXPECT_NEAR(crate->transform().Position().x, 40, 0.05f);
  EXPECT_NEAR(crate->transform().Position().z, 10, 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicChildRidesAMovingParentAndDetachesInPlace) {
  GameObject* platform = GameObject::Create("Platform");
  GameObject* car = Box("Car", {0, 1, 0}, {1, 1, 1});
  Rigidbody* rb = Body(car);
  engine.StepFrames(1);
  rb->SetKinematic(true);
  car->transform().SetParent(&platform->transform());
  for (int i = 1; i <= 60; ++i) {
    // 0.1 a frame for 60 frames brings the platform to z = 6, and the car, parented at z = 0, must
    // be there with it.
    platform->transform().SetLocalPosition({0, 0, i * 0.1f});
    engine.StepFrames(1);
  }
  EXPECT_NEAR(car->transform().Position().z, 6.0f, 1e-4f);
  glm::vec3 before = car->transform().Position();
  car->transform().SetParent(nullptr);
  EXPECT_NEAR(glm::length(car->transform().Position() - before), 0.0f, 1e-4f);
  rb->SetKinematic(false);
  engine.StepFrames(1);
  glm::vec3 after = car->transform().Position();
  // At 60 frames a second the platform moved at 6 m/s, so one free frame carries the car about 0.1
  // further; 0.2 allows for that but not for a jump.
  EXPECT_NEAR(after.z, before.z, 0.2f);  // carries the platform's speed, no jump
  EXPECT_NEAR(after.x, before.x, 1e-3f);
}

TEST_F(PhysicsWorldTest, MovingStaticColliderPushesABody) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1);
  GameObject* hammer = Box("Hammer", {-3, 0.75f, 0}, {1, 1.5f, 3});
  engine.StepSeconds(0.2);
  for (int i = 0; i < 30; ++i) {
    // The hammer ends at -3 + 29 * 0.2 = 2.8. It meets the crate's side at x = -0.5 when its own
    // centre reaches -1, so the crate is pushed for the rest of the way.
    hammer->transform().SetLocalPosition({-3 + i * 0.2f, 0.75f, 0});
    engine.StepFrames(1);
  }
  EXPECT_GT(crate->transform().Position().x, 1.0f);
}

TEST_F(PhysicsWorldTest, FarMovingPiecesAreExactForRaysAndWhenTheyArrive) {
  Box("Floor", {0, -0.5f, 0}, {200, 1, 40});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1);
  GameObject* lift = Box("Lift", {80, 0, 0}, {2, 0.5f, 2});
  GameObject* ram = Box("Ram", {-60, 0.75f, 0}, {1, 1.5f, 3});
  engine.StepSeconds(0.2);
  // The lift, far from every body, rises; a ray finds it where it really is.
  for (int i = 1; i <= 30; ++i) {
    lift->transform().SetLocalPosition({80, i * 0.2f, 0});
    engine.StepFrames(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::Get().Raycast({80, 20, 0}, {0, -1, 0}, 40, hit));
  EXPECT_EQ(hit.collider, lift->GetComponent<BoxCollider>());
  // The lift has risen to 30 * 0.2 = 6 and is 0.5 thick, so the ray must meet its top at 6.25.
  EXPECT_NEAR(hit.point.y, lift->transform().Position().y + 0.25f, 1e-3f);
  // The ram comes from far away at 15 m/s and still pushes the crate when it arrives.
  for (int i = 1; i <= 270; ++i) {
    ram->transform().SetLocalPosition({-60 + i * 0.25f, 0.75f, 0});
    engine.StepFrames(1);
  }
  // The ram stops at -60 + 270 * 0.25 = 7.5 with its front face at 8, so a crate that was pushed
  // and not passed through has its centre beyond 8.
  EXPECT_GT(crate->transform().Position().x, 8.0f);
}

TEST_F(PhysicsWorldTest, TriggerEntersOncePerEntryOnBothObjects) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneSpy = zone->AddComponent<TriggerSpy>();
  GameObject* car = Box("Car", {-5, 0, 0}, {1, 1, 1});
  Rigidbody* rb = Body(car);
  // With gravity the car would drop below the zone, as there is no floor here.
  rb->SetUseGravity(false);
  auto* carSpy = car->AddComponent<TriggerSpy>();
  // At 5 m/s for 2.2 s the car goes from -5 to about 6. It overlaps the zone while its centre is
  // within 1.5 of the origin, so each crossing is complete.
  rb->SetVelocity({5, 0, 0});
  engine.StepSeconds(2.2);  // passes through and leaves on the far side
  rb->SetVelocity({-5, 0, 0});
  engine.StepSeconds(2.2);
  EXPECT_EQ(zoneSpy->log, (std::vector<std::string>{"enter Car", "exit Car", "enter Car", "exit Car"}));
  EXPECT_EQ(carSpy->log, (std::vector<std::string>{"enter Zone", "exit Zone", "enter Zone", "exit Zone"}));
  // Two crossings count as two, although each was reported to both objects.
  EXPECT_EQ(PhysicsWorld::Get().TriggerEnterCount(), 2u);
}

TEST_F(PhysicsWorldTest, SwitchedOffTriggerReportsNothingAndReportsAgainWhenOn) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* spy = zone->AddComponent<TriggerSpy>();
  auto* volume = zone->GetComponent<BoxCollider>();
  volume->SetEnabled(false);
  GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1});
  Body(car)->SetKinematic(true);
  engine.StepSeconds(0.5);
  EXPECT_TRUE(spy->log.empty());
  // The car already stands inside and does not move, so switching the volume on must itself count
  // as an entry.
  volume->SetEnabled(true);
  engine.StepSeconds(0.5);
  EXPECT_EQ(spy->log, (std::vector<std::string>{"enter Car"}));
}

TEST_F(PhysicsWorldTest, TriggerSeesAKinematicBodyCarriedIntoIt) {
  GameObject* zone = Box("Zone", {0, 0, 10}, {4, 4, 4}, true);
  auto* spy = zone->AddComponent<TriggerSpy>();
  GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1});
  Body(car)->SetKinematic(true);
  for (int i = 0; i < 60; ++i) {
    // The boxes overlap while the car's z is between 7.5 and 12.5. Steps of 0.35 cannot skip that
    // span, and the last position, 20.65, is well past it.
    car->transform().SetLocalPosition({0, 0, i * 0.35f});
    engine.StepFrames(1);
  }
  EXPECT_EQ(spy->log, (std::vector<std::string>{"enter Car", "exit Car"}));
}

TEST_F(PhysicsWorldTest, HandlerSwitchingItsVolumeOffIsSafe) {
  class OneShot : public Component {
   public:
    int hits = 0;
    void OnTriggerEnter(GameObject&) override {
      ++hits;
      // This switches off the very collider whose event is being delivered, so the world must cope
      // with the change in the middle of its reporting.
      gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    }
  };
  GameObject* zone = Box("SavePoint", {0, 0, 0}, {2, 2, 2}, true);
  auto* shot = zone->AddComponent<OneShot>();
  GameObject* car = Box("Car", {-4, 0, 0}, {1, 1, 1});
  Rigidbody* rb = Body(car);
  rb->SetUseGravity(false);
  rb->SetVelocity({4, 0, 0});
  engine.StepSeconds(2);
  // The way back crosses the zone again; the count stays at 1 only if the volume is really off.
  rb->SetVelocity({-4, 0, 0});
  engine.StepSeconds(2);
  EXPECT_EQ(shot->hits, 1);
}

TEST_F(PhysicsWorldTest, RaycastHitsMeshAndSkipsTriggersAndTheIgnoredBody) {
  GameObject* ground = GameObject::Create("Ground");
  // The object stays inactive while the mesh is filled in, so the collider first becomes active
  // with its vertices and triangles complete.
  ground->SetActive(false);
  auto* mesh = ground->AddComponent<MeshCollider>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound so that their normals point up, towards the ray.
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  ground->SetActive(true);
  Box("Zone", {0, 2, 0}, {4, 1, 4}, true);
  GameObject* car = Box("Car", {0, 4, 0}, {1, 1, 1});
  Rigidbody* rb = Body(car);
  RaycastHit hit;
  // The ray starts inside the car and crosses the trigger between y = 1.5 and 2.5; it must pass
  // both to reach the mesh at 0.
  ASSERT_TRUE(PhysicsWorld::Get().Raycast({0, 4, 0}, {0, -1, 0}, 10, hit, rb));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_EQ(hit.collider, mesh);
  ASSERT_TRUE(PhysicsWorld::Get().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_FALSE(PhysicsWorld::Get().Raycast({0, 4, 0}, {0, 1, 0}, 10, hit, rb));
}

TEST_F(PhysicsWorldTest, DeactivatedAndDestroyedObjectsLeaveTheWorld) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
  Body(crate);
  // With the floor in place the crate would stop at 0.5, so falling below -1 shows that the floor
  // is gone.
  floor->SetActive(false);
  engine.StepSeconds(1);
  EXPECT_LT(crate->transform().Position().y, -1.0f);
  GameObject::Destroy(crate);
  engine.StepSeconds(0.1);
  RaycastHit hit;
  // The floor is only inactive and the crate destroyed; one miss along their shared axis proves
  // both have left the world.
  EXPECT_FALSE(PhysicsWorld::Get().Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
}

TEST_F(PhysicsWorldTest, FarKinematicBodiesRestYetMeetRaysBodiesAndTriggersWhereTheyAre) {
  Box("Floor", {0, -0.5f, 0}, {200, 1, 40});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1);
  // Same layout as the static pieces above, but with a kinematic body on each, so hits must also
  // name the rigidbody.
  auto kinematic = [&](const char* name, glm::vec3 pos, glm::vec3 size) {
    GameObject* o = Box(name, pos, size);
    Body(o)->SetKinematic(true);
    return o;
  };
  GameObject* lift = kinematic("Lift", {80, 0, 0}, {2, 0.5f, 2});
  GameObject* ram = kinematic("Ram", {-60, 0.75f, 0}, {1, 1.5f, 3});
  GameObject* gate = Box("Gate", {-40, 1, 10}, {2, 4, 2}, true);
  auto* spy = gate->AddComponent<TriggerSpy>();
  GameObject* shuttle = kinematic("Shuttle", {-40, 1, 40}, {1, 1, 1});
  engine.StepSeconds(0.2);
  for (int i = 1; i <= 30; ++i) {
    lift->transform().SetLocalPosition({80, i * 0.2f, 0});
    engine.StepFrames(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::Get().Raycast({80, 20, 0}, {0, -1, 0}, 40, hit));
  EXPECT_EQ(hit.rigidbody, lift->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, lift->transform().Position().y + 0.25f, 1e-3f);
  // Asks the body and not the transform: its own centre must have followed to y = 6 as well.
  EXPECT_NEAR(lift->GetComponent<Rigidbody>()->WorldCenterOfMass().y, 6.0f, 1e-3f);

  // A held body far from the others goes through a trigger on its way: enter, then exit.
  for (int i = 1; i <= 120; ++i) {
    // Half a unit a frame takes the shuttle from z = 40 to -20. It overlaps the gate between 11.5
    // and 8.5, so several frames fall inside.
    shuttle->transform().SetLocalPosition({-40, 1, 40 - i * 0.5f});
    engine.StepFrames(1);
  }
  EXPECT_EQ(spy->log, (std::vector<std::string>{"enter Shuttle", "exit Shuttle"}));

  // The ram comes from far away at 15 m/s and still pushes the crate when it arrives.
  for (int i = 1; i <= 270; ++i) {
    ram->transform().SetLocalPosition({-60 + i * 0.25f, 0.75f, 0});
    engine.StepFrames(1);
  }
  EXPECT_GT(crate->transform().Position().x, 8.0f);
}

// Pieces and bodies that rest far from everything can still be switched off and on,
// destroyed, or handed to the simulation, and are then where they should be.
TEST_F(PhysicsWorldTest, RestingPiecesAndBodiesCanBeSwitchedRebuiltAndDestroyed) {
  Box("Floor", {0, -0.5f, 0}, {400, 1, 40});
  Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}), 1);
  GameObject* lift = Box("Lift", {80, 0, 0}, {2, 0.5f, 2});
  GameObject* ram = Box("Ram", {-80, 3, 0}, {1, 1, 1});
  Body(ram)->SetKinematic(true);
  GameObject* post = Box("Post", {-120, 3, 0}, {1, 1, 1});
  Body(post)->SetKinematic(true);
  for (int i = 1; i <= 30; ++i) {
    lift->transform().SetLocalPosition({80, 1 + i * 0.1f, 0});
    ram->transform().SetLocalPosition({-80, 3 + i * 0.01f, 0});
    post->transform().SetLocalPosition({-120, 3 + i * 0.01f, 0});
    engine.StepFrames(1);
  }
  auto hitAt = [&](float x) {
    RaycastHit hit;
    // A miss gives -1, which cannot be mistaken for the floor at 0.
    return PhysicsWorld::Get().Raycast({x, 20, 0}, {0, -1, 0}, 40, hit) ? hit.point.y : -1.0f;
  };
  lift->SetActive(false);
  engine.StepFrames(1);
  EXPECT_NEAR(hitAt(80), 0, 1e-3f);  // the floor below
  lift->SetActive(true);
  engine.StepFrames(1);
  // The lift stopped at 1 + 30 * 0.1 = 4, and half its thickness puts the top at 4.25. It must
  // come back there, not where it was created.
  EXPECT_NEAR(hitAt(80), 4.25f, 1e-3f);

  // The ram hangs at 3.3 and has to fall from there to rest on the floor at 0.5.
  ram->GetComponent<Rigidbody>()->SetKinematic(false);
  engine.StepSeconds(2);
  EXPECT_NEAR(ram->transform().Position().y, 0.5f, 0.05f);

  GameObject::Destroy(post);
  engine.StepFrames(1);
  EXPECT_NEAR(hitAt(-120), 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, DeeplyNestedColliderSitsWhereItsTransformSays) {
  // Forty levels below a turned and moved ancestor: every level counts.
  GameObject* top = GameObject::Create("Top");
  top->transform().SetLocalPosition({4, 2, -3});
  top->transform().SetLocalEulerAngles({0, 30, 0});
  Transform* t = &top->transform();
  for (int depth = 2; depth <= 40; ++depth) {
    GameObject* o = GameObject::Create("Level" + std::to_string(depth), t);
    o->transform().SetLocalPosition({0, 1, 0.25f});
    t = &o->transform();
  }
  auto* c = t->gameObject().AddComponent<BoxCollider>();
  c->size = glm::vec3(1);
  c->Refresh();
  engine.StepFrames(1);
  const glm::vec3 p = t->Position();
  ASSERT_NEAR(p.y, 41.0f, 1e-3f);
  // The 39 levels below the top each add 1 up and 0.25 forward, turned by the top's rotation. The
  // height is therefore 2 + 39 = 41.
  glm::vec3 expected = glm::vec3(4, 2, -3) + top->transform().Rotation() * glm::vec3(0, 39, 39 * 0.25f);
  EXPECT_NEAR(glm::length(p - expected), 0.0f, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::Get().Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit));
  // Only the deepest level has a collider, so a hit shows that the whole chain was followed.
  EXPECT_EQ(hit.collider, c);
  EXPECT_NEAR(hit.point.y, p.y + 0.5f, 1e-3f);

  // Moving the top of the chain carries the collider along.
  top->transform().SetLocalPosition({4, 7, -3});
  engine.StepFrames(1);
  ASSERT_TRUE(PhysicsWorld::Get().Raycast(t->Position() + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit));
  // p was taken before the move: the top rose by 7 - 2 = 5, and half the box adds 0.5.
  EXPECT_NEAR(hit.point.y, p.y + 5.5f, 1e-3f);
}

}  // namespace
}  // namespace eng
