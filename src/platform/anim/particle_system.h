#pragma once
// Simple particles for dust bursts and the finish effect. This is a data model: each
// enabled system keeps its live particles (world positions, sizes, colours, ages) and the
// renderer draws them as camera-facing quads. Emission draws from the system's own seeded
// source, so particles never disturb the game's random sequence.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace eng {

struct Particle {
  glm::vec3 position{0.0f};  ///< world space
  glm::vec3 velocity{0.0f};  ///< metres per second
  float size = 1.0f;         ///< quad edge, metres
  Color color;               ///< alpha fades over the life
  float age = 0;             ///< seconds
  float lifetime = 1;        ///< seconds
};

class ParticleSystem : public Component {
 public:
  int burstCount = 24;        ///< particles emitted at once when played
  float emissionRate = 0;     ///< particles per second while playing (0 = burst only)
  float duration = 1.0f;      ///< seconds of emission per play
  bool loop = false;          ///< plays again after duration
  bool playOnEnable = true;
  float lifetime = 1.0f;      ///< seconds each particle lives
  float startSpeed = 2.0f;    ///< metres per second
  float spreadDegrees = 60;   ///< cone half angle around the object's up
  float startSize = 0.3f;
  float endSize = 1.0f;
  Color startColor{0.8f, 0.75f, 0.65f, 0.9f};
  Color endColor{0.8f, 0.75f, 0.65f, 0.0f};
  glm::vec3 gravity{0.0f, -1.0f, 0.0f};
  float drag = 1.0f;          ///< share of velocity lost per second
  int maxParticles = 256;
  int seed = 1;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  void Emit(int count);
  /// Advances the particles by seconds (Update does this with the frame's scaled time).
  void Simulate(float seconds);
  const std::vector<Particle>& Particles() const { return particles_; }

  /// Every enabled system, in the order they were enabled (for the renderer).
  static void ForEachActive(const std::function<void(const ParticleSystem&)>& fn);

 private:
  float NextUnit();
  std::vector<Particle> particles_;
  uint64_t rng_ = 0;
  bool playing_ = false;
  float playTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace eng
