/*
 * Emits particles in a cone around the object's up axis, then moves, resizes and recolours them
 * until they expire. Play restarts the emission clock and fires a burst; Simulate adds the
 * continuous emission, ends or repeats the run at its duration, and then ages the particles.
 * Enabled systems share one static list, which ForEachActive walks.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

namespace eng {

namespace {
// Enabled systems; a system leaves the list in OnDisable, which always runs before deletion.
std::vector<ParticleSystem*>& Active() {
  static std::vector<ParticleSystem*> list;
  return list;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::ForEachActive(const std::function<void(const ParticleSystem&)>& fn) {
  for (ParticleSystem* p : Active()) fn(*p);
}

void ParticleSystem::OnEnable() {
  Active().push_back(this);
  // The generator would stay at zero if it started there, so zero can mark it as unseeded. Seeding
  // happens once, so a system enabled again continues its sequence instead of repeating it.
  if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(seed) * 0xBF58476D1CE4E5B9ull) ^ 1;
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  std::erase(Active(), this);
  playing_ = false;
  particles_.clear();
}

float ParticleSystem::NextUnit() {
  // xorshift64*: small, fast and the same on every machine.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits over 2^24 give a value from 0 up to but not including 1.
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

// Only emission ends; particles already out live on until Simulate expires them, whereas OnDisable
// clears them at once.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  const glm::vec3 origin = transform().Position();
  const glm::quat rot = transform().Rotation();
  const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around the object's up axis.
    float cosT = 1 - NextUnit() * (1 - std::cos(spread));
    // Drawing cosT evenly between cos(spread) and 1 covers the cone's cap evenly; 60 degrees gives
    // 0.5 to 1. The max keeps rounding from putting a negative under the root.
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = NextUnit() * 6.2831853f;
    glm::vec3 dir(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    Particle p;
    p.position = origin;
    p.velocity = rot * dir * (startSpeed * (0.5f + 0.5f * NextUnit()));
    p.size = startSize;
    p.color = startColor;
    // Lives vary from 0.75 to 1.25 times lifetime, and the floor keeps Simulate from dividing age
    // by zero.
    p.lifetime = std::max(0.01f, lifetime * (0.75f + 0.5f * NextUnit()));
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (playing_) {
    playTime_ += dt;
    if (emissionRate > 0) {
      // Fractions carry over: 10 per second at 0.016 s adds 0.16 a frame, so the first particle
      // comes on the seventh frame, at 1.12.
      emitCarry_ += emissionRate * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
    }
    if (playTime_ >= duration) {
      if (loop) {
        playTime_ = 0;
        Emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
  // Drag 1 with dt 0.1 keeps 0.9 of the velocity; the floor stops a long step from reversing the
  // motion.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize + (endSize - startSize) * t;
    p.color = Mix(startColor, endColor, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ParticleSystem, "ParticleSystem", [](eng::ClassBuilder<eng::ParticleSystem>& c) {
  using P = eng::ParticleSystem;
  c.Field("burstCount", &P::burstCount)
      .Field("emissionRate", &P::emissionRate)
      .Field("duration", &P::duration)
      .Field("loop", &P::loop)
      .Field("playOnEnable", &P::playOnEnable)
      .Field("lifetime", &P::lifetime)
      .Field("startSpeed", &P::startSpeed)
      .Field("spreadDegrees", &P::spreadDegrees)
      .Field("startSize", &P::startSize)
      .Field("endSize", &P::endSize)
      .Field("startColor", &P::startColor)
      .Field("endColor", &P::endColor)
      .Field("gravity", &P::gravity)
      .Field("drag", &P::drag)
      .Field("maxParticles", &P::maxParticles)
      .Field("seed", &P::seed)
      .Method("Play", &P::Play)
      .Method("Stop", &P::Stop);
})
