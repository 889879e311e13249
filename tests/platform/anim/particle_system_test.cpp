/*
 * Runs a particle system on a stepped engine and checks its burst, ageing, cap and seeding.
 * Settings are made while the object is inactive, because enabling it starts the emission.
 */
#include "platform/anim/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace eng {
namespace {

TEST(ParticleSystemTest, BurstFadesGrowsAndDiesWithoutTouchingTheGameRandom) {
  Engine engine;
  Random::Seed(5);
  uint64_t expectedNext;
  {
    Random::Seed(5);
    expectedNext = Random::NextU64();
    // Seeded again after the peek, so the game's stream stands at its start. One draw by the
    // particles would make the final NextU64 differ from expectedNext.
    Random::Seed(5);
  }
  GameObject* dust = GameObject::Create("Dust");
  dust->SetActive(false);
  auto* ps = dust->AddComponent<ParticleSystem>();
  ps->burstCount = 30;
  ps->lifetime = 1;
  ps->startSize = 0.2f;
  ps->endSize = 1.0f;
  dust->SetActive(true);  // plays on enable
  ASSERT_EQ(ps->Particles().size(), 30u);
  int seen = 0;
  ParticleSystem::ForEachActive([&](const ParticleSystem& p) { seen += &p == ps; });
  EXPECT_EQ(seen, 1);
  engine.StepSeconds(0.5);
  for (const Particle& p : ps->Particles()) {
    EXPECT_GT(p.size, 0.2f);
    EXPECT_LT(p.color.a, ps->startColor.a);
    EXPECT_GT(p.position.y, -1.0f);
  }
  // Total time is now 1.5 s, past the 1 s lifetime, and the burst is not repeated.
  engine.StepSeconds(1.0);
  EXPECT_TRUE(ps->Particles().empty());
  EXPECT_EQ(Random::NextU64(), expectedNext);
  dust->SetActive(false);
  seen = 0;
  ParticleSystem::ForEachActive([&](const ParticleSystem&) { ++seen; });
  EXPECT_EQ(seen, 0);
}

TEST(ParticleSystemTest, SameSeedSameParticlesAndTheCapHolds) {
  auto run = [](int seed) {
    Engine engine;
    GameObject* o = GameObject::Create("Fx");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->seed = seed;
    // 400 a second for 0.3 s would give about 120 particles, well over the cap of 50.
    ps->emissionRate = 400;
    ps->loop = true;
    ps->maxParticles = 50;
    o->SetActive(true);
    engine.StepSeconds(0.3);
    EXPECT_LE(ps->Particles().size(), 50u);
    // The position is returned by value, so it outlives the engine, which is destroyed with the
    // lambda's scope.
    return ps->Particles().front().position;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

}  // namespace
}  // namespace eng
